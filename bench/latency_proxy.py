#!/usr/bin/python3
"""A TCP proxy on 127.0.0.1 that holds back everything the server sends by a fixed delay: a slow link to a host.

    latency_proxy.py TARGET_PORT DELAY_MS     prints "PORT n" once it listens; stopped by its PID.

Bytes keep their order and are not slowed in volume: each chunk is sent DELAY_MS after it arrived.
"""
import socket
import sys
import threading
import time
import queue

target_port = int(sys.argv[1])
delay = int(sys.argv[2]) / 1000.0


def pump(source, sink, late):
    due = queue.Queue()

    def sender():
        while True:
            when, data = due.get()
            if data is None:
                break
            wait = when - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            try:
                sink.sendall(data)
            except OSError:
                break
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    thread = threading.Thread(target=sender, daemon=True)
    thread.start()
    while True:
        try:
            data = source.recv(65536)
        except OSError:
            data = b""
        if not data:
            due.put((0, None))
            break
        due.put((time.monotonic() + (delay if late else 0), data))
    thread.join()


def serve(client):
    server = socket.create_connection(("127.0.0.1", target_port))
    for s in (client, server):
        s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    threading.Thread(target=pump, args=(client, server, False), daemon=True).start()
    threading.Thread(target=pump, args=(server, client, True), daemon=True).start()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(64)
sys.stdout.write("PORT %d\n" % listener.getsockname()[1])
sys.stdout.flush()
while True:
    conn, _ = listener.accept()
    serve(conn)
