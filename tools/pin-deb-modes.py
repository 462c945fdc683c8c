#!/usr/bin/python3
"""Gives the three members of a .deb (an ar archive) the mode dpkg-deb gives
them, 100644, where CPack takes it from the umask it ran under.

    pin-deb-modes.py DEB...
"""
import sys

MAGIC = b"!<arch>\n"
HEADER = 60  # name 16, time 12, owner 6, group 6, mode 8, size 10, end 2
MODE_AT, SIZE_AT = 40, 48


def pin(data):
    if not data.startswith(MAGIC):
        sys.exit("pin-deb-modes: not an ar archive")
    at = len(MAGIC)
    while at < len(data):
        data[at + MODE_AT : at + MODE_AT + 8] = b"100644  "
        size = int(data[at + SIZE_AT : at + SIZE_AT + 10])
        at += HEADER + size + size % 2  # members start on even offsets


for path in sys.argv[1:]:
    with open(path, "r+b") as deb:
        data = bytearray(deb.read())
        pin(data)
        deb.seek(0)
        deb.write(data)
