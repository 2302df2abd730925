#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Checks what a Windows user downloads, under Wine: the portable zip and the
# installer made by `make windows-package`.
#
#   check_windows_package.sh ZIP SETUP.exe WINDOW_TEXTS.exe QT_DIR
#
# WINDOW_TEXTS.exe (tests/windows/window_texts.cpp) reads the installer's
# pages; QT_DIR is the Qt for Windows that the build used.
# Runs inside `tools/wine-run.sh --session` with a Wine prefix of its own
# (WINEPREFIX) and an X display with a window manager (DISPLAY).  The
# programs are started with plain `wine` and no WINEPATH, so that they find
# nothing but what the package brought.
#
# The zip: one folder with the two programs, readme.txt, Qt's translations,
# and exactly the DLLs and Qt plugins that they load, all stripped, Qt's
# the very files of the Qt for Windows; the
# notices: our licence, the licence texts of the parts of others and an
# overview that names each DLL; the programs' icon and version information
# of the zip's version; unpacked, the batch tool answers as on Linux and
# the window factors 360.
# SHA256SUMS beside them holds their sums.
# The installer: asks for no administrator rights; shows our licence on its
# first page and quits when cancelled there; /S installs into the
# user's %LOCALAPPDATA%\Programs\factorizer the same files as the zip (and
# the uninstaller), with a Start-menu entry and an uninstall entry for the
# user, with the version and the publisher; the installed programs factor; the uninstaller, silent as well,
# takes away every file, folder and registry key that the installer made.
set -eu
. "$(dirname "$0")/../../tools/form1-window.sh"
zip=$(realpath "$1")
setup=$(realpath "$2")
window_texts=$(realpath "$3")
qt_dir=$(realpath "$4")
source_dir=$(realpath "$(dirname "$0")/../..")
unset WINEPATH
# factorizer-VERSION-win64.zip
version=$(basename "$zip" .zip)
version=${version#factorizer-}
version=${version%-win64}

work=$(mktemp -d "${TMPDIR:-/tmp}/check-windows-package.XXXXXX")
window_pid=""
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
step_start=$(date +%s)
step() {
  now=$(date +%s)
  echo "  ($((now - step_start)) s) $*"
  step_start=$now
}

objdump=x86_64-w64-mingw32-objdump
system32=$WINEPREFIX/drive_c/windows/system32

# The names of the DLLs that a PE file imports, one a line.
imports() {
  "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'
}

# exists_nocase DIR NAME: DIR holds NAME, in any case, as Windows finds it.
exists_nocase() {
  [ -n "$(find "$1" -maxdepth 1 -iname "$2" -print -quit)" ]
}

# part_of_windows NAME: a DLL of the system, or an API set (api-ms-win-...),
# a name that the loader maps to a system DLL and that is no file.
part_of_windows() {
  case $1 in
    api-ms-win-*|API-MS-WIN-*|ext-ms-*|EXT-MS-*) return 0 ;;
  esac
  exists_nocase "$system32" "$1"
}

# crlf FILE: every line of FILE ends in CR LF, for Notepad.
crlf() {
  ! tr -d '\r' <"$1" | cmp -s - "$1" && ! grep -q "$(printf '[^\r]$')" "$1" && ! grep -qx '' "$1"
}

# check_folder DIR: the programs' folder holds the programs, their readme,
# Qt's translations, the notices, and exactly the DLLs that they load;
# nothing carries symbols.
check_folder() {
  dir=$1
  for file in factorizer.exe factorizer-cli.exe readme.txt platforms/qwindows.dll \
    translations/qtbase_ru.qm; do
    [ -f "$dir/$file" ] || fail "$file is not in $dir"
  done
  # The icon of the file, and so of the Start-menu entry, and the version
  # that Properties > Details shows.
  for program in factorizer factorizer-cli; do
    wrestool -l "$dir/$program.exe" | grep -q "type=14 --name='MAINICON'" ||
      fail "$program.exe carries no icon MAINICON"
    sh "$source_dir/tests/windows/check_version_info.sh" "$dir/$program.exe" "$version" >"$work/version" 2>&1 ||
      { cat "$work/version"; fail "$program.exe does not carry the version information of $version"; }
  done
  # The readme is for Notepad: every line ends in CR LF.
  crlf "$dir/readme.txt" || fail "readme.txt does not have Windows line ends"
  (cd "$dir" && find . -type f ! -name readme.txt ! -path './translations/qtbase_*.qm' \
    ! -name LICENSE.txt ! -name THIRD-PARTY-NOTICES.txt ! -path './licenses/*' ! -path './qt-source/*' |
    sort) >"$work/files"
  : >"$work/imported"
  while read -r file; do
    case $file in
      *.exe|*.dll|*.EXE|*.DLL) ;;
      *) fail "$file is neither a program nor a DLL" ;;
    esac
    if "$objdump" -h "$dir/$file" | grep -q '\.debug'; then
      fail "$file is not stripped"
    fi
    # Qt's DLLs and plugins, byte for byte as that Qt has them (stripped
    # there already): nothing rewrote them.
    case $file in
      ./Qt6*.dll) qt_file=$qt_dir/bin/${file#./} ;;
      ./*/*.dll) qt_file=$qt_dir/plugins/${file#./} ;;
      *) qt_file="" ;;
    esac
    if [ -n "$qt_file" ]; then
      cmp -s "$dir/$file" "$qt_file" || fail "$file is not the file $qt_file as it is"
    fi
    # Each DLL that it loads is in the folder or is part of Windows.
    for dll in $(imports "$dir/$file"); do
      echo "$dll" | tr 'A-Z' 'a-z' >>"$work/imported"
      exists_nocase "$dir" "$dll" || part_of_windows "$dll" ||
        fail "$file needs $dll, which is neither in the folder nor part of Windows"
    done
  done <"$work/files"
  # Each DLL beside the programs is loaded by one of them or by a plugin.
  for dll in $(cd "$dir" && ls -- *.dll); do
    lower=$(echo "$dll" | tr 'A-Z' 'a-z')
    grep -qx "$lower" "$work/imported" || fail "$dll is in the folder but nothing loads it"
  done
  # The plugins are those of the window, not those of the tests.
  plugins=$(cd "$dir" && find . -mindepth 2 -type f -name '*.dll' | sort | tr '\n' ' ')
  [ "$plugins" = "./imageformats/qico.dll ./platforms/qwindows.dll ./styles/qwindowsvistastyle.dll " ] ||
    fail "unexpected Qt plugins: $plugins"
  check_notices "$dir"
}

# check_notices DIR: our licence, the licence texts of Qt and of the
# compiler's runtime (the GNU ones as Debian keeps them, each part's as the
# Debian package it came from has it), Qt's record of its sources and its
# recipe, and THIRD-PARTY-NOTICES.txt, which names each DLL and plugin of
# the folder and each of those files.
check_notices() {
  dir=$1
  sed 's/$/\r/' "$source_dir/LICENSE" | cmp -s - "$dir/LICENSE.txt" ||
    fail "LICENSE.txt is not the project's licence with Windows line ends"
  listed=$(cd "$dir" && find licenses qt-source -type f | sort | tr '\n' ' ')
  [ "$listed" = "licenses/GCC-exception-3.1.txt licenses/GPL-3.0-only.txt licenses/LGPL-3.0-only.txt \
licenses/gcc-runtime-copyright.txt licenses/mingw-w64-copyright.txt licenses/qt6-base-copyright.txt \
licenses/qt6-translations-copyright.txt qt-source/SDK-SOURCES.txt qt-source/build-sdk.sh " ] ||
    fail "unexpected notices: $listed"
  # Each text, the line that shows it is the right one.
  while IFS='|' read -r file line; do
    crlf "$dir/licenses/$file" || fail "licenses/$file does not have Windows line ends"
    tr -d '\r' <"$dir/licenses/$file" | grep -qF "$line" || fail "licenses/$file does not hold \"$line\""
  done <<'END'
LGPL-3.0-only.txt|GNU LESSER GENERAL PUBLIC LICENSE
GPL-3.0-only.txt|GNU GENERAL PUBLIC LICENSE
GCC-exception-3.1.txt|Version 3.1, 31 March 2009
gcc-runtime-copyright.txt|GCC RUNTIME LIBRARY EXCEPTION
mingw-w64-copyright.txt|Files: mingw-w64-libraries/winpthreads/*
qt6-base-copyright.txt|Upstream-Name: qtbase
qt6-translations-copyright.txt|Upstream-Name: qttranslations
END
  for text in LGPL-3 GPL-3; do
    sed 's/$/\r/' "/usr/share/common-licenses/$text" | cmp -s - "$dir/licenses/$text.0-only.txt" ||
      fail "licenses/$text.0-only.txt is not the text of /usr/share/common-licenses/$text"
  done
  head -n 1 "$dir/licenses/GCC-exception-3.1.txt" | grep -q '^GCC RUNTIME LIBRARY EXCEPTION' &&
    tail -n 1 "$dir/licenses/GCC-exception-3.1.txt" | grep -q 'requirements of the license of GCC' ||
    fail "licenses/GCC-exception-3.1.txt is not the whole exception"
  grep -q '^qtbase: Debian source package qt6-base 6\.4\.2+dfsg-10$' "$dir/qt-source/SDK-SOURCES.txt" ||
    fail "qt-source/SDK-SOURCES.txt is not the SDK's record"
  [ "$(head -n 1 "$dir/qt-source/build-sdk.sh")" = '#!/bin/bash' ] ||
    fail "qt-source/build-sdk.sh is not the recipe, as it is"

  notices=$dir/THIRD-PARTY-NOTICES.txt
  crlf "$notices" || fail "THIRD-PARTY-NOTICES.txt does not have Windows line ends"
  tr -d '\r' <"$notices" >"$work/notices"
  ! grep -n '@[A-Za-z_]*@' "$work/notices" || fail "THIRD-PARTY-NOTICES.txt has blanks left"
  # Each DLL, by its name, plugins by their path; the translations, and
  # each notice file.
  (cd "$dir" && find . -iname '*.dll' | sed 's:^\./::' | tr / '\\'; echo 'translations\qtbase_*.qm';
    find licenses qt-source -type f | sed 's:^.*/::') >"$work/named"
  while read -r name; do
    grep -qF "$name" "$work/notices" || fail "THIRD-PARTY-NOTICES.txt does not name $name"
  done <"$work/named"
  # Where each source is: Qt's by the versions that the SDK names.
  for line in 'apt-get source qt6-base=6.4.2+dfsg-10' 'qttools repository at the tag' 'v6.4.2' \
    'LGPL-3.0-only' 'GCC Runtime Library Exception 3.1' 'Replacing the Qt libraries' \
    "factorizer-$version.tar.gz"; do
    grep -qF -- "$line" "$work/notices" || fail "THIRD-PARTY-NOTICES.txt does not say \"$line\""
  done
}

# check_cli DIR: the batch tool answers byte for byte as on Linux.
check_cli() {
  status=0
  (cd "$work" && wine "$1/factorizer-cli.exe" 360 '$1F' -5) >"$work/cli.out" 2>"$work/cli.err" || status=$?
  printf '1,2,2,2,3,3,5\n1,31\n\320\275\320\265\320\277\321\200\320\260\320\262\320\270\320\273\321\214\320\275\320\276\320\265 \321\207\320\270\321\201\320\273\320\276\n' >"$work/cli.expected"
  cmp -s "$work/cli.out" "$work/cli.expected" ||
    { od -c "$work/cli.out" | head; cat "$work/cli.err"; fail "$1/factorizer-cli.exe did not answer as on Linux"; }
  [ $status -eq 1 ] || fail "$1/factorizer-cli.exe ended with $status, not 1 (one text gave a message)"
}

# check_window DIR: the window opens, 360 typed and the button pressed gives
# 1,2,2,2,3,3,5 (copied from Edit2 to the clipboard), and Alt+F4 ends it
# with exit code 0.
check_window() {
  printf '' | xclip -selection clipboard
  (cd "$work" && exec wine "$1/factorizer.exe") >/dev/null 2>&1 &
  window_pid=$!
  window=$(wait_for_form1 "$window_pid") || fail "$1/factorizer.exe opened no window Form1"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
  # Edit1 has the focus with its "1" selected; Tab, Tab reaches Button1,
  # Enter presses it; Shift+Tab back to Edit2 selects its text.
  xdotool type --delay 50 360
  xdotool key --delay 100 Tab Tab Return shift+Tab ctrl+c
  answer=""
  tries=0
  while [ "$answer" != "1,2,2,2,3,3,5" ] && [ $tries -lt 30 ]; do
    sleep 0.1
    tries=$((tries + 1))
    answer=$(xclip -o -selection clipboard 2>/dev/null) || true
  done
  [ "$answer" = "1,2,2,2,3,3,5" ] || fail "$1/factorizer.exe gave \"$answer\" for 360"
  xdotool key alt+F4
  tries=0
  while kill -0 "$window_pid" 2>/dev/null; do
    [ $tries -lt 100 ] || fail "$1/factorizer.exe is still running 10 s after Alt+F4"
    sleep 0.1
    tries=$((tries + 1))
  done
  status=0
  wait "$window_pid" || status=$?
  window_pid=""
  [ $status -eq 0 ] || fail "$1/factorizer.exe ended with $status after Alt+F4"
}

# The prefix's files and folders outside Windows's own, for the comparison
# after the uninstall.  The temporary folder is compared on its own.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . ! -path './windows/*' ! -path './users/*/Temp/*' | sort)
}
temporary() {
  (cd "$WINEPREFIX/drive_c" && find ./users/*/Temp -mindepth 1 | sort)
}

# SHA256SUMS beside the packages: the sums of exactly these two.
sums=$(dirname "$zip")/SHA256SUMS
[ -f "$sums" ] || fail "no SHA256SUMS beside $(basename "$zip")"
[ "$(sed 's/^[0-9a-f]\{64\}  //' "$sums" | sort | tr '\n' ' ')" = \
  "$(printf '%s\n' "$(basename "$zip")" "$(basename "$setup")" | sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS does not list just the zip and the installer"
(cd "$(dirname "$zip")" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match the packages"

echo "the zip: $(basename "$zip")"
unpacked=$WINEPREFIX/drive_c/portable
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1)
[ "$(echo "$folder" | wc -l)" -eq 1 ] && [ -d "$folder" ] || fail "the zip does not hold one folder"
check_folder "$folder"
step "holds the programs with icon and version, readme.txt, the notices, Qt's translations and only the DLLs they load, stripped, Qt's as they are"
check_cli "$folder"
step "the batch tool answers as on Linux"
check_window "$folder"
step "the window factors 360 and closes with 0"

echo "the installer: $(basename "$setup")"
wrestool -x --raw -t 24 "$setup" | grep -q 'level="asInvoker"' ||
  fail "the installer's manifest asks for more than the user's rights"
local_appdata=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')" | sed 's:/$::')
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')" | sed 's:/$::')
installed=$local_appdata/Programs/factorizer
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/factorizer.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\factorizer'
[ ! -e "$installed" ] || fail "$installed is there before the install"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is there before the install"
step "asks for no administrator rights"

# The first page shows our licence, whole; cancelled there (Escape, and
# Yes to the question), the installer quits and installs nothing.
(cd "$work" && exec wine "$setup") >/dev/null 2>&1 &
setup_pid=$!
wine "$window_texts" factorizer 60 | tr -d '\r' >"$work/page" || fail "the installer showed no window"
tr -d '\r' <"$source_dir/LICENSE" | sed -e ':a' -e 'N' -e '$!ba' -e 's/\n/\\n/g' >"$work/licence"
grep -qF "$(cat "$work/licence")" "$work/page" ||
  { cat "$work/page"; fail "the installer's first page does not show the licence"; }
page_window=$(xdotool search --onlyvisible --name factorizer 2>/dev/null | head -n 1) || true
[ -n "$page_window" ] || fail "the installer's window is not on the display"
xdotool windowactivate --sync "$page_window" >/dev/null 2>&1 || true
xdotool key Escape
# The question whether to quit is a second window of the same title; Return
# answers Yes, its default.
tries=0
while [ "$(xdotool search --onlyvisible --name factorizer 2>/dev/null | wc -l)" -lt 2 ]; do
  [ $tries -lt 100 ] || fail "the installer did not ask whether to quit when cancelled"
  sleep 0.1
  tries=$((tries + 1))
done
xdotool key Return
tries=0
while kill -0 "$setup_pid" 2>/dev/null; do
  [ $tries -lt 100 ] || fail "the installer is still running 10 s after it was cancelled"
  sleep 0.1
  tries=$((tries + 1))
done
[ ! -e "$installed" ] || fail "the cancelled installer left $installed"
wine reg query "$key" >/dev/null 2>&1 && fail "the cancelled installer left its uninstall entry"
step "shows the licence on its first page, and quits when cancelled"

snapshot >"$work/before"
temporary >"$work/temporary-before"

status=0
wine "$setup" /S || status=$?
[ $status -eq 0 ] || fail "the silent install ended with $status"
[ -d "$installed" ] || fail "nothing was installed in $installed"
# The same files as the zip, and the uninstaller.
(cd "$installed" && find . -type f | sort) >"$work/installed"
(cd "$folder" && find . -type f | sort; echo ./Uninstall.exe) | sort >"$work/zipped"
diff "$work/zipped" "$work/installed" || fail "the installer put other files than the zip's"
while read -r file; do
  [ "$file" = ./Uninstall.exe ] || cmp -s "$folder/$file" "$installed/$file" ||
    fail "the installed $file differs from the zip's"
done <"$work/installed"
[ -f "$shortcut" ] || fail "no Start-menu entry: $shortcut"
# The entry starts the window and shows the icon of its .exe.
lnk_text=$(tr -d '\000' <"$shortcut")
case $lnk_text in
  *'Programs\factorizer\factorizer.exe'*) ;;
  *) fail "the Start-menu entry does not start factorizer.exe" ;;
esac
wine reg query "$key" >"$work/key" 2>/dev/null || fail "no uninstall entry $key"
grep -q 'DisplayName.*factorizer' "$work/key" || fail "the uninstall entry has no name"
grep -q 'UninstallString.*Uninstall.exe' "$work/key" || fail "the uninstall entry has no uninstaller"
# What Settings > Apps shows beside the name.
tr -d '\r' <"$work/key" | grep -qx "    DisplayVersion    REG_SZ    $version" ||
  { cat "$work/key"; fail "the uninstall entry does not have the version $version"; }
tr -d '\r' <"$work/key" | grep -qx '    Publisher    REG_SZ    the factorizer developers' ||
  { cat "$work/key"; fail "the uninstall entry does not name the publisher"; }
step "/S installed the zip's files, the Start-menu entry and the uninstall entry, with version and publisher"

check_cli "$installed"
check_window "$installed"
step "the installed programs factor"

wine "$installed/Uninstall.exe" /S || fail "the uninstaller failed to start"
# The uninstaller runs on from a copy of itself in the temporary folder.
tries=0
while [ -e "$installed" ] && [ $tries -lt 300 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
[ ! -e "$installed" ] || { ls -R "$installed"; fail "the uninstaller left $installed"; }
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left $key"
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the uninstall did not restore the prefix's files"
# What is left in the temporary folder, the uninstaller's running copy, is
# to be deleted when Windows next starts.
wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
  /v PendingFileRenameOperations >"$work/pending" 2>/dev/null || true
temporary | comm -13 "$work/temporary-before" - | while read -r left; do
  name=$(printf '%s' "${left#./users/*/}" | tr / '\\')
  grep -qF "$name" "$work/pending" || fail "the uninstall left $left"
done
step "the uninstaller took away every file, the entry and the key"
echo "windows package $(basename "$zip") and $(basename "$setup") are complete"
