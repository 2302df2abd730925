#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""Writes a zip again so that the same files give the same bytes.

    reproducible-zip.py ARCHIVE.zip SOURCE_DATE_EPOCH

The entries keep their names, contents and Unix permissions, in the order
of their names, each with the time SOURCE_DATE_EPOCH (in UTC, as the zip
format's local time), compressed by deflate at level 9, and without the
extra fields that carry a build machine's times and user ids.
"""
import os
import sys
import time
import zipfile

# The earliest time a zip entry can hold.
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    archive, epoch = sys.argv[1], int(sys.argv[2])
    date_time = max(ZIP_EPOCH, time.gmtime(epoch)[:6])
    with zipfile.ZipFile(archive) as source:
        entries = [(info, b"" if info.is_dir() else source.read(info)) for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].filename)
    names = [info.filename for info, _ in entries]
    if len(set(names)) != len(names):
        sys.exit(f"{archive} holds a name twice")

    written = archive + ".tmp"
    with zipfile.ZipFile(written, "w") as target:
        for info, data in entries:
            entry = zipfile.ZipInfo(info.filename, date_time)
            entry.create_system = 3  # Unix, so that the permissions below count
            mode = (info.external_attr >> 16) & 0o7777
            if info.is_dir():
                entry.external_attr = ((0o040000 | (mode or 0o755)) << 16) | 0x10
                entry.compress_type = zipfile.ZIP_STORED
                target.writestr(entry, b"")
            else:
                entry.external_attr = (0o100000 | (mode or 0o644)) << 16
                entry.compress_type = zipfile.ZIP_DEFLATED
                target.writestr(entry, data, compresslevel=9)
    os.replace(written, archive)


if __name__ == "__main__":
    main()
