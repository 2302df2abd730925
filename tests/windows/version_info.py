#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""Prints the version information of a Windows program, as the file's
Properties > Details page reads it.

    version_info.py PROGRAM.exe

The resource VS_VERSION_INFO (type 16) is taken out of the file by wrestool
(icoutils) and read here: its fixed part, the version numbers as four
16-bit parts, and the strings of the block that its Translation names,
which is the block that Windows shows.  One "Name=value" a line:

    FileVersion#=1.0.0.0
    ProductVersion#=1.0.0.0
    CompanyName=...          (the strings, in the order they are stored)

Fails when there is no such resource, when it is malformed, or when the
Translation names no block of strings.
"""
import struct
import subprocess
import sys

FIXED_SIGNATURE = 0xFEEF04BD


def fail(message):
    sys.exit(f"FAIL: {message}")


def align4(offset):
    return (offset + 3) & ~3


def read_node(data, start):
    """One node of the tree: (key, value, children, end).  A text value
    (type 1) counts its length in UTF-16 units, a binary one in bytes."""
    if start + 6 > len(data):
        fail(f"a node at {start} runs past the resource's end")
    length, value_length, kind = struct.unpack_from("<HHH", data, start)
    end = start + length
    if length < 6 or end > len(data):
        fail(f"a node at {start} has the impossible length {length}")
    key_start = start + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
        if key_end + 2 > end:
            fail(f"the key of the node at {start} is not terminated")
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = align4(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[value_start:value_start + size]
    if value_start + size > end:
        fail(f"the value of {key!r} runs past its node")
    if kind == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = align4(value_start + size)
    while child < end:
        node = read_node(data, child)
        children.append(node)
        child = align4(node[3])
    return key, value, children, end


def version(most, least):
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    extracted = subprocess.run(["wrestool", "-x", "--raw", "--type=16", sys.argv[1]],
                               capture_output=True, check=False)
    data = extracted.stdout
    if extracted.returncode != 0 or not data:
        fail(f"{sys.argv[1]} has no version information (resource type 16)")
    key, fixed, children, _ = read_node(data, 0)
    if key != "VS_VERSION_INFO" or len(fixed) != 52:
        fail(f"the resource is {key!r} with a fixed part of {len(fixed)} bytes")
    fields = struct.unpack("<13I", fixed)
    if fields[0] != FIXED_SIGNATURE:
        fail(f"the fixed part's signature is {fields[0]:#x}")
    print(f"FileVersion#={version(fields[2], fields[3])}")
    print(f"ProductVersion#={version(fields[4], fields[5])}")

    translations = []
    tables = {}
    for name, _, blocks, _ in children:
        if name == "VarFileInfo":
            for var, value, _, _ in blocks:
                if var == "Translation":
                    for i in range(0, len(value) - 3, 4):
                        language, code_page = struct.unpack_from("<HH", value, i)
                        translations.append(f"{language:04x}{code_page:04x}")
        elif name == "StringFileInfo":
            for table, _, strings, _ in blocks:
                tables[table.lower()] = [(s, v) for s, v, _, _ in strings]
    if not translations:
        fail("VarFileInfo names no translation")
    if translations[0] not in tables:
        fail(f"no block of strings {translations[0]} for the translation, only {sorted(tables)}")
    for name, value in tables[translations[0]]:
        print(f"{name}={value}")


if __name__ == "__main__":
    main()
