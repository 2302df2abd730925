#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# without_qt.sh CMAKE GENERATOR CXX SOURCE_DIR WORK_DIR: the project
# configured as on a machine without Qt (CMAKE_DISABLE_FIND_PACKAGE_Qt6
# hides the Qt that is installed).  A plain configure warns and builds the
# batch tool alone; -DFACTORIZER_BUILD_GUI=OFF does so without the warning;
# -DFACTORIZER_BUILD_GUI=ON fails.
set -u
cmake=$1 generator=$2 cxx=$3 source=$4 work=$5
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

warning='building the batch tool factorizer-cli alone, without the window factorizer'

# configure NAME EXPECTED_STATUS WARNED(yes/no) [CMAKE_ARGUMENT...]
configure() {
  name=$1 expected=$2 warned=$3
  shift 3
  rm -rf "$work/$name"
  "$cmake" -S "$source" -B "$work/$name" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON "$@" >"$work/$name.log" 2>&1
  status=$?
  if [ "$expected" = 0 ] && [ $status -ne 0 ]; then
    fail "$name: configure failed"; cat "$work/$name.log"
  elif [ "$expected" != 0 ] && [ $status -eq 0 ]; then
    fail "$name: configure succeeded without Qt"
  fi
  # CMake wraps its warnings' lines: the text is looked for with the line
  # breaks and indents taken out.
  if tr '\n' ' ' <"$work/$name.log" | tr -s ' ' | grep -qF "$warning"; then
    [ "$warned" = yes ] || fail "$name: warned that the window is left out"
  else
    [ "$warned" = no ] || { fail "$name: no warning that the window is left out"; cat "$work/$name.log"; }
  fi
}

mkdir -p "$work"
configure plain 0 yes
configure gui-off 0 no -DFACTORIZER_BUILD_GUI=OFF
configure gui-on 1 no -DFACTORIZER_BUILD_GUI=ON

# Everything that the plain configure builds: the batch tool, and nothing
# that needs Qt.
if "$cmake" --build "$work/plain" -j 4 >"$work/plain-build.log" 2>&1; then
  [ ! -e "$work/plain/app/factorizer" ] || fail "the window was built"
  answer=$("$work/plain/cli/factorizer-cli" 12)
  [ "$answer" = "1,2,2,3" ] || fail "factorizer-cli 12 gave '$answer'"
else
  fail "the build failed"; tail -n 40 "$work/plain-build.log"
fi

[ $failures -eq 0 ] && rm -rf "$work"
exit $((failures != 0))
