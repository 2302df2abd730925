#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# The recipe of doc/many-machines.md run for real: one file, split by GNU
# parallel into blocks, each block factored by the batch tool on one of two
# hosts reached over ssh, the tool itself sent with --basefile, and the
# answers put back in the input's order.  The two hosts are two names for
# one OpenSSH server that the test starts on 127.0.0.1, with keys made for
# this run alone.  The answers must be those of one run on this machine,
# byte for byte, and both hosts must have had blocks.
#
#   parallel_over_ssh.sh FACTORIZER_CLI
set -eu
cli=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in parallel ssh ssh-keygen rsync perl; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/sbin/sshd ] || skip "the OpenSSH server is not installed"

work=$(mktemp -d)
sshd_pid=
cleanup() {
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The server's and the client's keys, and a server that takes only the
# client's key, for this user alone, on loopback.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
# As root, sshd needs its privilege separation folder.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
  mkdir -p /run/sshd && chmod 755 /run/sshd
fi

# A free port: the server says whether it could listen.
port=
for candidate in $(shuf -i 20000-60000 -n 20); do
  cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $candidate
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers $(id -un)
UsePAM no
StrictModes no
LogLevel ERROR
CONFIG
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
  sshd_pid=$!
  # Up to five seconds for the server to listen, or to stop.
  tries=0
  while [ $tries -lt 50 ] && kill -0 "$sshd_pid" 2>/dev/null &&
    ! ssh-keyscan -p "$candidate" 127.0.0.1 >/dev/null 2>&1; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if kill -0 "$sshd_pid" 2>/dev/null && [ $tries -lt 50 ]; then
    port=$candidate
    break
  fi
  kill "$sshd_pid" 2>/dev/null || true
  sshd_pid=
done
[ -n "$port" ] || fail "sshd did not start: $(cat "$work/sshd.log")"

# Two host names for the one server, as a user's ~/.ssh/config would name
# two machines.
for host in host-a host-b; do
  cat >>"$work/ssh_config" <<CONFIG
Host $host
  HostName 127.0.0.1
  Port $port
  User $(id -un)
  IdentityFile $work/client_key
  IdentitiesOnly yes
  UserKnownHostsFile $work/known_hosts
  StrictHostKeyChecking accept-new
  BatchMode yes
  LogLevel ERROR
CONFIG
done
ssh -F "$work/ssh_config" host-a true || fail "ssh to host-a: no login"

# Numbers of every size and texts that get messages, so that blocks of
# both kinds cross the hosts; the last line without its line end.
awk 'BEGIN {
  srand(20261230)
  for (i = 0; i < 60000; i++) {
    k = i % 6
    if (k == 0) print int(rand() * 1000000000)
    else if (k == 1) printf "%d%09d\n", int(rand() * 9000000000) + 1, int(rand() * 1000000000)
    else if (k == 2) print "$" sprintf("%x", int(rand() * 2147483647))
    else if (k == 3) print "  -" int(rand() * 1000)
    else if (k == 4) print "12345678901234567890"
    else print "x" int(rand() * 100000) "z"
  }
  printf "360"
}' >"$work/numbers.txt"

# Some texts get messages, so one machine's status is 1.
status=0
"$cli" <"$work/numbers.txt" >"$work/expected.txt" || status=$?
[ $status -eq 1 ] || fail "one machine: status $status, not 1"

# The tool goes to each host's working folder and is removed afterwards.
mkdir "$work/bin"
cp "$cli" "$work/bin/factorizer-cli"
(
  cd "$work/bin"
  HOME=$work parallel --will-cite --pipepart -a "$work/numbers.txt" --block 64k --keep-order \
    --ssh "ssh -F $work/ssh_config" -S 1/host-a,1/host-b \
    --basefile factorizer-cli --workdir "$work/remote" --cleanup \
    --joblog "$work/jobs.log" ./factorizer-cli
) >"$work/answers.txt" 2>"$work/parallel.log" || true

# parallel's own status counts the blocks whose status was not 0; the job
# log has each block's: 1 where a text got a message, never more.
awk 'NR > 1 && $7 > 1 { bad = 1 } END { exit bad }' "$work/jobs.log" ||
  fail "a block failed: $(cat "$work/jobs.log") $(head -n 20 "$work/parallel.log")"

cmp "$work/expected.txt" "$work/answers.txt" ||
  fail "the answers over two hosts differ from one machine's"
for host in host-a host-b; do
  awk -v host="$host" 'NR > 1 && $2 == host { found = 1 } END { exit !found }' \
    "$work/jobs.log" || fail "no block ran on $host: $(cat "$work/jobs.log")"
done
blocks=$(($(wc -l <"$work/jobs.log") - 1))
echo "ok: $(wc -l <"$work/answers.txt") answers in $blocks blocks over host-a and host-b, as on one machine"
