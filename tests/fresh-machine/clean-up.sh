#!/usr/bin/env bash
# The fresh machine's clean-up: after scripts/fresh-machine.sh ends, passed, failed, or
# interrupted with SIGINT or SIGTERM, no mount under its root and no process inside it
# remains, and the root is gone. The command run in the root leaves a process behind that
# ignores SIGTERM and mounts a file system of its own, as a build gone astray might.
# Usage: tests/fresh-machine/clean-up.sh   (as root)
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d /var/tmp/vembra-fresh-clean-up.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT

# Leaves a stubborn process and a mount, then ends as asked.
astray() { # FINAL-COMMAND
  echo "mkdir -p /mnt/astray && mount -t tmpfs astray /mnt/astray && \
(trap '' TERM INT HUP; exec sleep 600) </dev/null >/dev/null 2>&1 & $1"
}

# The processes whose root is ROOT.
processes_inside() { # ROOT
  { find /proc -mindepth 2 -maxdepth 2 -name root -lname "$1" 2>/dev/null || true; } | cut -d/ -f3
}

# Whether the stubborn process runs inside ROOT.
sleeps_inside() { # ROOT
  local pid
  for pid in $(processes_inside "$1"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = sleep ] && return 0
  done
  return 1
}

# Runs the script with the command; for a signal, sends it once the stubborn process is
# inside the root. Prints the root the script named and its exit status.
run_case() { # COMMAND [SIGNAL]
  local log="$work/log" pid root="" status=0
  # A program started in the background of a script ignores SIGINT, and so would the script
  # under test: it gets the default disposition back, as from a terminal.
  VEMBRA_FRESH_WORK="$work/roots" VEMBRA_FRESH_COMMAND="$1" env --default-signal=INT scripts/fresh-machine.sh \
    >"$log" 2>&1 &
  pid=$!
  if [ -n "${2:-}" ]; then
    for _ in $(seq 600); do
      root=$(sed -n 's/^fresh-machine: fresh root: //p' "$log")
      [ -n "$root" ] && grep -qs astray /proc/self/mountinfo && sleeps_inside "$root" && break
      sleep 0.1
    done
    kill -s "$2" "$pid"
  fi
  wait "$pid" || status=$?
  root=$(sed -n 's/^fresh-machine: fresh root: //p' "$log")
  [ -n "$root" ] || { cat "$log" >&2; fail "the script named no root"; }
  echo "$root $status"
}

check_clean() { # ROOT
  ! awk -v root="$1" 'index($5, root) == 1' /proc/self/mountinfo | grep -q . \
    || fail "mounts remain under $1: $(awk -v root="$1" 'index($5, root) == 1 { print $5 }' /proc/self/mountinfo)"
  local left
  left=$(processes_inside "$1")
  [ -z "$left" ] || fail "processes remain in $1: $left"
  [ ! -e "$1" ] || fail "the root $1 was not removed"
}

while IFS='|' read -r name command signal expected; do
  echo "case: $name"
  read -r root status < <(run_case "$(astray "$command")" "${signal#-}")
  [ "$status" = "$expected" ] || fail "$name: exit status $status, expected $expected"
  check_clean "$root"
done <<'EOF'
passed|true|-|0
failed|false|-|1
sigint|sleep 600|INT|130
sigterm|sleep 600|TERM|143
EOF
echo "the fresh root was cleaned up after a pass, a failure, SIGINT and SIGTERM"
