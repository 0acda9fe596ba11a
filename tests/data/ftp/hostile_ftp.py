#!/usr/bin/python3
"""An FTP server that misbehaves on purpose, for the transmission tests: plain sockets, one thread a connection,
on 127.0.0.1 and a free port, printed as "PORT n" once it listens. Started and stopped (by PID) by the test.

The scenario is a JSON file:
  password       the one password accepted (any user)
  welcome        lines sent before "230 Logged in." (control characters and all)
  no_tls         refuse AUTH (default true: this server never speaks TLS)
  hold_cwd       seconds to wait before answering CWD
  trickle_list   send the listing one byte a second
  orders         [{"name": hex of the name's bytes, "listed": size shown in LIST, "data": text,
                   "kind": "ok" | "refuse" | "flood" | "trickle"}]
Every command received (PASS left out) is appended to the log file as its raw bytes, one a line.
"""
import json
import socket
import sys
import threading
import time

scenario_file, log_file = sys.argv[1], sys.argv[2]
with open(scenario_file) as f:
    scenario = json.load(f)
orders = {bytes.fromhex(o["name"]): o for o in scenario.get("orders", [])}
log_lock = threading.Lock()


def log(line):
    with log_lock, open(log_file, "ab") as f:
        f.write(line + b"\n")


def listing():
    lines = []
    for name, o in orders.items():
        size = o.get("listed", len(o.get("data", "")))
        lines.append(b"-rw-r--r--   1 owner    group    %8d Dec 13 18:12 " % size + name + b"\r\n")
    return b"".join(lines)


class Session:
    def __init__(self, conn):
        self.conn = conn
        self.data_listener = None

    def reply(self, text):
        self.conn.sendall(text if isinstance(text, bytes) else text.encode())

    def open_data(self):
        if not self.data_listener:
            return None
        self.data_listener.settimeout(10)
        try:
            data, _ = self.data_listener.accept()
        except OSError:
            return None
        finally:
            self.data_listener.close()
            self.data_listener = None
        return data

    def send_data(self, payload, pace=None, endless=False):
        data = self.open_data()
        if data is None:
            self.reply("425 No data connection.\r\n")
            return
        self.reply("150 Here it comes.\r\n")
        try:
            if endless:
                chunk = b"x" * 65536
                while True:
                    data.sendall(chunk)
            elif pace:
                for i in range(len(payload)):
                    data.sendall(payload[i:i + 1])
                    time.sleep(pace)
            else:
                data.sendall(payload)
            data.close()
            self.reply("226 Done.\r\n")
        except OSError:
            data.close()

    def run(self):
        self.reply("220 Hostile test server.\r\n")
        buffer = b""
        while True:
            while b"\r\n" not in buffer:
                chunk = self.conn.recv(4096)
                if not chunk:
                    return
                buffer += chunk
            line, buffer = buffer.split(b"\r\n", 1)
            cmd, _, arg = line.partition(b" ")
            cmd = cmd.upper()
            if cmd != b"PASS":
                log(line)
            if not self.handle(cmd, arg):
                return

    def handle(self, cmd, arg):
        if cmd == b"AUTH":
            self.reply("502 No TLS here.\r\n")
        elif cmd == b"USER":
            self.reply("331 Password, please.\r\n")
        elif cmd == b"PASS":
            if arg.decode("utf-8", "replace") != scenario.get("password"):
                self.reply("530 Login incorrect.\r\n")
            else:
                for text in scenario.get("welcome", []):
                    self.reply(b"230-" + text.encode("utf-8") + b"\r\n")
                self.reply("230 Logged in.\r\n")
        elif cmd == b"PWD":
            self.reply('257 "/" is the current directory.\r\n')
        elif cmd == b"CWD":
            time.sleep(scenario.get("hold_cwd", 0))
            self.reply("250 Directory changed.\r\n")
        elif cmd == b"TYPE":
            self.reply("200 Type set.\r\n")
        elif cmd in (b"EPSV", b"PASV"):
            self.data_listener = socket.socket()
            self.data_listener.bind(("127.0.0.1", 0))
            self.data_listener.listen(1)
            port = self.data_listener.getsockname()[1]
            if cmd == b"EPSV":
                self.reply("229 Entering extended passive mode (|||%d|).\r\n" % port)
            else:
                self.reply("227 Entering passive mode (127,0,0,1,%d,%d).\r\n" % (port >> 8, port & 255))
        elif cmd == b"SIZE":
            o = orders.get(arg)
            if o and o.get("kind", "ok") != "refuse":
                self.reply("213 %d\r\n" % o.get("listed", len(o.get("data", ""))))
            else:
                self.reply("550 No such file.\r\n")
        elif cmd == b"REST":
            self.reply("350 Restarting.\r\n")
        elif cmd in (b"LIST", b"NLST", b"MLSD"):
            self.send_data(listing(), pace=1.0 if scenario.get("trickle_list") else None)
        elif cmd == b"RETR":
            o = orders.get(arg)
            kind = o.get("kind", "ok") if o else "refuse"
            if kind == "refuse":
                self.reply("550 Cannot open that file.\r\n")
            else:
                payload = o.get("data", "").encode()
                self.send_data(payload, pace=1.0 if kind == "trickle" else None, endless=kind == "flood")
        elif cmd == b"DELE":
            self.reply("250 Deleted.\r\n" if orders.pop(arg, None) else "550 No such file.\r\n")
        elif cmd == b"STOR":
            data = self.open_data()
            if data is None:
                self.reply("425 No data connection.\r\n")
            else:
                self.reply("150 Send it.\r\n")
                while data.recv(65536):
                    pass
                data.close()
                self.reply("226 Stored.\r\n")
        elif cmd == b"QUIT":
            self.reply("221 Bye.\r\n")
            return False
        else:
            self.reply("502 Not here.\r\n")
        return True


def serve(conn):
    try:
        Session(conn).run()
    except OSError:
        pass
    finally:
        conn.close()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
sys.stdout.write("PORT %d\n" % listener.getsockname()[1])
sys.stdout.flush()
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
