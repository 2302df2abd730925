#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# tools/check-fresh-setup.sh [WORK_DIR]: what `make run` does on a fresh
# Debian 12.  It makes a minimal Debian 12 in a chroot (debootstrap, from
# the mirror this machine's apt uses), clones the repository's HEAD into it,
# installs make, and runs `make run` there with the window on a virtual
# display of this machine (Xvfb, its socket shared into the chroot).  It
# passes when the window "Form1" appears, and when what `make run` installed
# by name is exactly tools/packages-run.txt: the packages that apt records
# as asked for, not pulled in by others.
#
# It needs root, the network and several minutes, so it is not part of
# `make test`.  The chroot (about 1.5 GB) is removed at the end; KEEP=1
# keeps it.  The times of the steps and the packages installed are printed.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "check-fresh-setup.sh: run as root" >&2; exit 2; }

# The inner part runs in a mount namespace of its own, so that its mounts
# end with it whatever happens.
if [ "${FRESH_SETUP_INNER:-}" != 1 ]; then
  "$repo/tools/ensure-packages.sh" "$repo/tools/packages-fresh-setup.txt"
  work=${1:-$(mktemp -d /var/tmp/factorizer-fresh.XXXXXX)}
  mkdir -p "$work"
  status=0
  FRESH_SETUP_INNER=1 unshare --mount --propagation private "$0" "$work" || status=$?
  if [ "${KEEP:-0}" = 1 ]; then
    echo "The chroot is kept in $work"
  elif findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "Something is still mounted under $work: it is kept" >&2
  else
    rm -rf "$work"
  fi
  exit $status
fi

work=$1
root=$work/root
display=""
xvfb=""
program=""
cleanup() {
  [ -z "$program" ] || kill -- "-$program" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  for m in "$root/tmp/.X11-unix" "$root/dev/pts" "$root/dev" "$root/proc"; do
    if mountpoint -q "$m" 2>/dev/null; then umount -l "$m"; fi
  done
}
trap cleanup EXIT

# step NAME: prints the time of the step before it.
step_started=$(date +%s)
all_started=$step_started
step() {
  now=$(date +%s)
  [ -z "${step_name:-}" ] || echo "== $step_name: $((now - step_started)) s"
  step_name=$1
  step_started=$now
  [ -z "$step_name" ] || echo "== $step_name"
}

# The first deb.debian.org-like mirror of this machine's apt.
mirror=$(grep -rhoE '(URIs:|deb) +https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ \
  2>/dev/null | grep -oE 'https?://[^ ]+' | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}

step "debootstrap bookworm from $mirror"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 "$@"; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$work/before.txt"
in_root apt-mark showmanual | sort >"$work/manual-before.txt"

step "the clone, and make (the one package to install by hand)"
rm -rf "$root/src"
git clone --quiet --no-local "$repo" "$root/src"
git -C "$root/src" checkout --quiet "$(git -C "$repo" rev-parse HEAD)"
in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make' \
  >"$work/make-install.log" 2>&1 || { cat "$work/make-install.log"; exit 1; }
in_root apt-mark showmanual | sort >"$work/manual-make.txt"

step "make run-deps (what make run installs)"
in_root sh -c 'cd /src && make run-deps' >"$work/run-deps.log" 2>&1 ||
  { tail -n 30 "$work/run-deps.log"; exit 1; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$work/after.txt"
in_root apt-mark showmanual | sort >"$work/manual-after.txt"

step "make run: the build"
in_root sh -c 'cd /src && make programs' >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; exit 1; }

step "make run: the window on a virtual display"
for n in $(seq 140 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }
done
Xvfb ":$display" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
# In a process group of its own (setsid), which ends make and the window.
setsid chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DISPLAY=":$display" sh -c 'cd /src && exec make run' >"$work/run.log" 2>&1 &
program=$!
window=""
for _ in $(seq 300); do
  window=$(DISPLAY=:$display xdotool search --name '^Form1$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
failed=0
if [ -n "$window" ]; then
  echo "The window Form1 is open: $(DISPLAY=:$display xdotool getwindowgeometry "$window" | tr '\n' ' ')"
else
  echo "FAIL: no window Form1 appeared"; cat "$work/run.log"; failed=1
fi
kill -- "-$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""

step ""
comm -13 "$work/manual-make.txt" "$work/manual-after.txt" >"$work/asked.txt"
sed -e 's/#.*//' "$root/src/tools/packages-run.txt" | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u >"$work/listed.txt"
comm -13 "$work/before.txt" "$work/after.txt" >"$work/installed.txt"
echo "make run installed $(wc -l <"$work/installed.txt") packages, of which these by name:"
tr '\n' ' ' <"$work/asked.txt"; echo
if ! cmp -s "$work/asked.txt" "$work/listed.txt"; then
  # A listed package that another listed one pulled in first counts as
  # asked for too; anything beyond the list does not.
  extra=$(comm -23 "$work/asked.txt" "$work/listed.txt")
  missing=$(comm -13 "$work/asked.txt" "$work/listed.txt" | while read -r p; do
    grep -qx "$p" "$work/after.txt" || echo "$p"; done)
  if [ -n "$extra" ] || [ -n "$missing" ]; then
    echo "FAIL: installed by name beyond tools/packages-run.txt: ${extra:-none};" \
      "listed but not installed: ${missing:-none}"
    failed=1
  fi
fi
# None of the other lists' packages came in, unless the short list needs it.
for list in packages.txt packages-package.txt packages-bench.txt packages-windows.txt; do
  sed -e 's/#.*//' "$root/src/tools/$list" | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u |
    comm -12 - "$work/installed.txt" | comm -23 - "$work/listed.txt" >"$work/other-$list"
  if [ -s "$work/other-$list" ]; then
    echo "Pulled in by the short list, though tools/$list names them: $(tr '\n' ' ' <"$work/other-$list")"
  fi
done
echo "Space taken by the chroot: $(du -shx "$root" | cut -f1)"
echo "== all: $(($(date +%s) - all_started)) s"
[ $failed -eq 0 ] && echo "PASS" || echo "FAIL"
exit $failed
