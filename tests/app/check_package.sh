#!/bin/sh
# Builds the Debian package from the build tree into a temporary folder and
# checks it: both programs, the desktop files and the manual page are in it,
# its dependencies were computed, and, unpacked (not installed), the batch
# tool runs and the desktop files hold together.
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
  ./usr/share/man/man1/factorizer-cli.1; do
  grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
# Nothing of the tests or the build tree.
if grep -Ev '^\./(usr/)?$|^\./usr/(bin/|bin/factorizer(-cli)?|share/|share/(applications|metainfo|icons|man)(/.*)?)$' \
  "$work/contents"; then
  fail "the package holds more than the programs and their desktop files"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6uitools6 qt6-translations-l10n; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

# Qt's Wayland platform, for a native window on a Wayland desktop.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "$recommends" | grep -q "qt6-wayland" || fail "Recommends lacks qt6-wayland: $recommends"

dpkg -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/factorizer-cli" 12)" = "1,2,2,3" ] || fail "the unpacked batch tool does not factor 12"
if ldd "$work/root/usr/bin/factorizer" | grep 'not found'; then
  fail "the window program misses a library"
fi
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree"
echo "package $(basename "$deb") is complete"
