#!/usr/bin/python3
"""An FTP server for the transmission tests, on 127.0.0.1 and a free port, printed as "PORT n" once it listens.

Runs Debian's pyftpdlib with one user and a home folder; options inject the faults the tests need. Started and
stopped (by PID) by the test that uses it.
"""
import argparse
import os
import socket
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("--home", required=True)
parser.add_argument("--user", default="shop")
parser.add_argument("--password", default="secret")
parser.add_argument("--log", help="append every command but PASS to this file, one per line, and \"RECEIVED name\" "
                    "once an upload is complete")
parser.add_argument("--fail-stor", type=int, default=0, help="refuse this many STORs first (-1: all)")
parser.add_argument("--refuse", action="append", default=[], help="refuse STOR of files of this name")
parser.add_argument("--stall-stor", action="store_true", help="answer STOR with 150 and never finish")
parser.add_argument("--truncate-retr", action="store_true", help="send half of every file for RETR")
parser.add_argument("--listing", help="answer LIST with the bytes of this file")
parser.add_argument("--echo-password", action="store_true", help="repeat the password in the log-in replies")
parser.add_argument("--silent", action="store_true", help="accept connections and never say a word")
parser.add_argument("--delay", type=int, default=0,
                    help="wait this many milliseconds before every reply (a slow link); each connection runs in a "
                         "thread of its own, so the waits do not add up across connections")
parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="require explicit TLS (AUTH TLS)")
args = parser.parse_args()


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


if args.silent:
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    announce(listener.getsockname()[1])
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer, ThreadedFTPServer
import logging

logging.basicConfig(level=logging.ERROR)
base = TLS_FTPHandler if args.tls else FTPHandler
state = {"stor_failures": 0}


class Handler(base):
    def respond(self, resp, logfun=logging.debug):
        # An upload is logged as complete ("RECEIVED name"), its file closed, before its last reply goes out.
        if args.log and resp.startswith("226") and getattr(self, "receiving", None):
            with open(args.log, "a") as log:
                log.write("RECEIVED %s\n" % self.receiving)
            self.receiving = None
        if args.delay:
            time.sleep(args.delay / 1000.0)
        return super().respond(resp, logfun)

    def pre_process_command(self, line, cmd, arg):
        if args.log and cmd != "PASS":
            with open(args.log, "a") as log:
                log.write(("%s %s" % (cmd, arg or "")).rstrip() + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_STOR(self, file, mode="w"):
        if args.fail_stor < 0 or state["stor_failures"] < args.fail_stor:
            state["stor_failures"] += 1
            self.respond("553 Refused for the test.")
            return None
        if os.path.basename(file) in args.refuse:
            self.respond("553 Refused for the test.")
            return None
        if args.stall_stor:
            self.respond("150 Stalling for the test.")
            return None
        self.receiving = os.path.basename(file)
        return super().ftp_STOR(file, mode)

    def ftp_RETR(self, file):
        if args.truncate_retr and os.path.isfile(file):
            with open(file, "rb") as whole:
                data = whole.read()
            half = tempfile.NamedTemporaryFile(delete=False)
            half.write(data[: len(data) // 2])
            half.close()
            return super().ftp_RETR(half.name)
        return super().ftp_RETR(file)

    def ftp_LIST(self, path):
        if args.listing:
            with open(args.listing, "rb") as listing:
                self.push_dtp_data(listing.read(), isproducer=False, cmd="LIST")
            return path
        return super().ftp_LIST(path)

    def handle_auth_success(self, home, password, msg_login):
        if args.echo_password:
            msg_login = "Welcome, %s is a fine password." % password
        return super().handle_auth_success(home, password, msg_login)

    def handle_auth_failed(self, msg, password):
        if args.echo_password:
            msg = "Wrong password %s." % password
        return super().handle_auth_failed(msg, password)


class SecureDataHandler(TLS_DTPHandler):
    # A client may start the data connection's handshake before it sends STOR; this pyftpdlib would take that
    # early byte for a hang-up and drop the connection.
    def readable(self):
        return self._ssl_accepting or super().readable()


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
if args.tls:
    Handler.certfile = args.tls[0]
    Handler.keyfile = args.tls[1]
    Handler.tls_control_required = True
    Handler.tls_data_required = True
    Handler.dtp_handler = SecureDataHandler
server = (ThreadedFTPServer if args.delay else FTPServer)(("127.0.0.1", 0), Handler)
announce(server.socket.getsockname()[1])
server.serve_forever(timeout=0.5)
