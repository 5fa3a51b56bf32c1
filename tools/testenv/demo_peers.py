#!/usr/bin/env python3
"""The demo's peers on 127.0.0.1: port 80 answers the launcher's internet
probe, port 5500 is the help desk the stand-in server connects out to."""
import socket
import threading
import time

LIFETIME_SECONDS = 3600


def serve(port, on_connection):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=on_connection, args=(conn,), daemon=True).start()


def probe(conn):
    conn.close()


def help_desk(conn):
    conn.settimeout(30)
    try:
        data = conn.recv(250)
        code = data.rstrip(b"\0").decode("latin-1") if data else "(no client code)"
        print("help desk: a workstation connected, " + code, flush=True)
        while conn.recv(4096):
            pass
    except OSError:
        pass
    finally:
        conn.close()


for port, handler in ((80, probe), (5500, help_desk)):
    threading.Thread(target=serve, args=(port, handler), daemon=True).start()
time.sleep(LIFETIME_SECONDS)
