#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from the build tree into a temporary folder and
# checks it: both programs, the desktop files, the manual pages, the
# copyright and the changelog are in it, its dependencies were computed,
# lintian finds nothing at --pedantic, both programs have every protection
# that Debian builds with, as hardening-check finds them, and, unpacked (not
# installed), the batch tool runs and the desktop files hold together.  (Of
# hardening-check's list, control-flow protection is left out: no Debian 12
# program has it, as the C library's start files lack its marks.)
# Usage: check_package.sh BUILD_DIR APP_ID
set -eu
build=$1
id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)

fail() { echo "FAIL: $*"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in \
  ./usr/bin/factorizer \
  ./usr/bin/factorizer-cli \
  ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/32x32/apps/$id.png \
  ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/man/man1/factorizer-cli.1.gz \
  ./usr/share/man/man1/factorizer.1.gz \
  ./usr/share/doc/factorizer/copyright \
  ./usr/share/doc/factorizer/changelog.gz; do
  grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
# Nothing of the tests or the build tree.
if grep -Ev '^\./(usr/)?$|^\./usr/(bin/|bin/factorizer(-cli)?|share/|share/(applications|metainfo|icons|man|doc)(/.*)?)$' \
  "$work/contents"; then
  fail "the package holds more than the programs and their desktop files"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6uitools6 qt6-translations-l10n; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

# Every tag but an overridden one fails, down to the pedantic ones; the
# informational ones are shown, not counted.
lintian --pedantic --display-info --color never "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^[EWP]: ' "$work/lintian"; then
  fail "lintian reports the lines above"
fi

# Qt's Wayland platform, for a native window on a Wayland desktop.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "$recommends" | grep -q "qt6-wayland" || fail "Recommends lacks qt6-wayland: $recommends"

dpkg -x "$deb" "$work/root"
for program in factorizer factorizer-cli; do
  hardening-check "$work/root/usr/bin/$program" >"$work/hardening" 2>&1 || true
  for protection in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
    'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $protection: yes" "$work/hardening" ||
      { cat "$work/hardening"; fail "$program lacks: $protection"; }
  done
done
gzip -t "$work/root/usr/share/man/man1/"*.gz "$work/root/usr/share/doc/factorizer/changelog.gz" ||
  fail "a gzipped file does not unpack"
[ "$("$work/root/usr/bin/factorizer-cli" 12)" = "1,2,2,3" ] || fail "the unpacked batch tool does not factor 12"
if ldd "$work/root/usr/bin/factorizer" | grep 'not found'; then
  fail "the window program misses a library"
fi
appstreamcli validate-tree --no-net --pedantic --strict "$work/root" || fail "appstreamcli validate-tree"
echo "package $(basename "$deb") is complete"
