#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""clang-tidy over the program's own sources, by .clang-tidy, on every core.

    clang-tidy.py CLANG_TIDY BUILD_DIR SOURCE_DIR

Checks each translation unit of factor/, cli/, ui/, app/, tests/ and bench/ in
BUILD_DIR's compile_commands.json, and the headers of those folders that it
includes (the build's generated files, such as moc's, are not ours).  A unit
whose files (the source and every header it includes, as Ninja recorded
them when it built the unit, or else its preprocessed text with comments),
compile command, configuration and clang-tidy version are those of an
earlier clean run is not checked again: after a change only the units it
reaches are.  Exits 1 when any check fails, printing what it found.
"""

import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys

OUR_FOLDERS = ("factor", "cli", "ui", "app", "tests", "bench")


def command_words(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def object_file(entry):
    """The file that the entry's command writes, as Ninja names it."""
    words = command_words(entry)
    return words[words.index("-o") + 1] if "-o" in words else None


def ninja_deps(build):
    """The files each object was built from, as Ninja recorded them; empty
    when the build is not Ninja's."""
    done = subprocess.run(["ninja", "-C", str(build), "-t", "deps"],
                          capture_output=True, text=True, check=False)
    deps = {}
    current = None
    for line in done.stdout.splitlines() if done.returncode == 0 else []:
        if line and not line[0].isspace():
            target, _, state = line.partition(":")
            current = [] if "(VALID)" in state else None
            if current is not None:
                deps[target] = current
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


def preprocess_command(entry):
    """The entry's compile command, made to write its preprocessed text."""
    words = command_words(entry)
    command = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            command.append(word)
    return command + ["-E", "-C", "-o", "-"]


def file_digest(path, known={}):  # pylint: disable=dangerous-default-value
    """The digest of a file's contents, each file read once."""
    if path not in known:
        try:
            known[path] = hashlib.sha256(pathlib.Path(path).read_bytes()).digest()
        except OSError:
            known[path] = b"missing"
    return known[path]


def unit_key(entry, deps, salt):
    """What the unit's result depends on, as a digest; None when unknown."""
    digest = hashlib.sha256(salt)
    digest.update(json.dumps(entry, sort_keys=True).encode())
    files = deps.get(object_file(entry))
    if files:
        for path in files:
            digest.update(path.encode() + file_digest(path))
        return digest.hexdigest()
    done = subprocess.run(preprocess_command(entry), cwd=entry["directory"],
                          capture_output=True, check=False)
    if done.returncode != 0:
        return None
    digest.update(done.stdout)
    return digest.hexdigest()


def main():
    clang_tidy, build, source = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    source = source.resolve()
    entries = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        path = pathlib.Path(entry["directory"], entry["file"]).resolve()
        relative = path.relative_to(source) if path.is_relative_to(source) else None
        if relative is not None and relative.parts[0] in OUR_FOLDERS:
            entries.setdefault(path, entry)  # a source built twice is checked once

    version = subprocess.run([clang_tidy, "--version"], capture_output=True, check=True).stdout
    salt = version + (source / ".clang-tidy").read_bytes()
    passed = build / "clang-tidy-passed"
    passed.mkdir(exist_ok=True)
    header_filter = "^" + str(source) + "/(" + "|".join(OUR_FOLDERS) + ")/"
    deps = ninja_deps(build)
    keys = {path: unit_key(entry, deps, salt) for path, entry in entries.items()}

    def check(path):
        key = keys[path]
        if key is not None and (passed / key).exists():
            return path, None
        done = subprocess.run([clang_tidy, "-p", str(build), "--quiet",
                               "--header-filter=" + header_filter, str(path)],
                              capture_output=True, text=True, check=False)
        if done.returncode != 0:
            return path, done.stdout + done.stderr
        if key is not None:
            (passed / key).touch()
        return path, None

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        for path, found in pool.map(check, sorted(entries)):
            if found is not None:
                failed += 1
                print(f"--- {path.relative_to(source)}\n{found}", flush=True)
    print(f"clang-tidy: {len(entries)} units, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
