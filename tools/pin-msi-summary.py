#!/usr/bin/python3
"""Pins what wixl makes up in an MSI's summary information: the package code
(a fresh random one each time) and the times (the clock's), so that one
source gives one MSI.

    pin-msi-summary.py MSI PACKAGE_CODE SOURCE_DATE_EPOCH
"""
import struct
import sys

import olefile

STREAM = "\x05SummaryInformation"
PID_REVNUMBER = 9  # the package code, as "{GUID}"
VT_LPSTR, VT_FILETIME = 30, 64
FILETIME_EPOCH_OFFSET = 11644473600  # seconds from 1601 to 1970


def pin(data, package_code, epoch):
    data = bytearray(data)
    # A property set: its header, then one section of (id, offset) pairs.
    (section_offset,) = struct.unpack_from("<I", data, 44)
    _, count = struct.unpack_from("<II", data, section_offset)
    filetime = (epoch + FILETIME_EPOCH_OFFSET) * 10_000_000
    for index in range(count):
        pid, offset = struct.unpack_from("<II", data, section_offset + 8 + 8 * index)
        at = section_offset + offset
        (kind,) = struct.unpack_from("<I", data, at)
        if kind == VT_FILETIME:
            struct.pack_into("<Q", data, at + 4, filetime)
        elif pid == PID_REVNUMBER and kind == VT_LPSTR:
            (size,) = struct.unpack_from("<I", data, at + 4)
            code = package_code.encode("ascii") + b"\0"
            if len(code) != size:
                sys.exit(f"pin-msi-summary: the package code {package_code} does not fit")
            data[at + 8 : at + 8 + size] = code
    return bytes(data)


def main():
    path, package_code, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with olefile.OleFileIO(path, write_mode=True) as msi:
        msi.write_stream(STREAM, pin(msi.openstream(STREAM).read(), package_code, epoch))


if __name__ == "__main__":
    main()
