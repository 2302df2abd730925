#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages named in the given list files that are not
# installed yet; does nothing (and needs no network) when all are present.
# Lines starting with "#" and blank lines in a list are ignored.
set -eu

missing=""
for list in "$@"; do
  for pkg in $(sed -e 's/#.*//' "$list"); do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    if [ "$status" != "installed" ]; then
      missing="$missing $pkg"
    fi
  done
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
else
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the same machine holds the lock for a while: wait for it.
wait_lock="-o DPkg::Lock::Timeout=900"
# shellcheck disable=SC2086  # the options and the list are meant to split
$sudo apt-get $wait_lock update -qq
# shellcheck disable=SC2086
$sudo apt-get $wait_lock install -y -qq --no-install-recommends $missing
