#!/usr/bin/python3
"""Prints what a Windows shortcut (.lnk) points at, read as its format
describes it (MS-SHLLINK), one line each:
    target=C:\\...   working_dir=C:\\...   icon=C:\\...,INDEX
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
# The string data that follow, in this order, each present when its flag is.
STRINGS = [(0x4, "name"), (0x8, "relative_path"), (0x10, "working_dir"), (0x20, "arguments"),
           (0x40, "icon")]


def c_string(data, at):
    return data[at : data.index(b"\0", at)].decode("latin-1")


def read(data):
    header_size, flags = struct.unpack_from("<I16xI", data, 0)
    if header_size != 0x4C:
        sys.exit("not a shortcut")
    (icon_index,) = struct.unpack_from("<i", data, 0x38)
    at = header_size
    if flags & HAS_ID_LIST:
        (size,) = struct.unpack_from("<H", data, at)
        at += 2 + size
    fields = {}
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_offset, _, suffix_offset = struct.unpack_from("<7I", data, at)
        if info_flags & 1:  # a local path: the volume's base path and a suffix
            fields["target"] = c_string(data, at + base_offset) + c_string(data, at + suffix_offset)
        at += size
    for flag, name in STRINGS:
        if flags & flag:
            (count,) = struct.unpack_from("<H", data, at)
            if flags & IS_UNICODE:
                fields[name] = data[at + 2 : at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
                at += 2 + 2 * count
            else:
                fields[name] = data[at + 2 : at + 2 + count].decode("latin-1").rstrip("\0")
                at += 2 + count
    if "icon" in fields:
        fields["icon"] += f",{icon_index}"
    return fields


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as lnk:
        for name, value in read(lnk.read()).items():
            print(f"{name}={value}")
