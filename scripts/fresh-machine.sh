#!/usr/bin/env bash
# Proves ./test and ./run on a fresh Debian 12 machine: a minimal root made by debootstrap,
# a clone of the committed HEAD in it (with ../shared beside it when there is one), ./test
# (or ./test --quick) run there as root, then ./run without a display until its main window
# opens. Whatever happens (pass, failure, Ctrl+C, SIGTERM), every mount under the root is
# undone and every process inside it ended before the root is removed.
#
# Usage: scripts/fresh-machine.sh [--quick]
#   VEMBRA_FRESH_CACHE   where the pristine root is kept, made again when older than a week
#                        (default /var/cache/vembra-fresh-root)
#   VEMBRA_FRESH_WORK    where the working roots are made (default /var/tmp/vembra-fresh)
#   VEMBRA_FRESH_MIRROR  the Debian mirror (default http://deb.debian.org/debian)
#   VEMBRA_FRESH_COMMAND a command run in the root instead of ./test and ./run (the test of
#                        this script's clean-up uses it)
set -euo pipefail
cd "$(dirname "$0")/.."
clone_source=$(pwd)

quick=""
case "${1:-}" in
  "") ;;
  --quick) quick=--quick ;;
  *) echo "usage: scripts/fresh-machine.sh [--quick]" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=VEMBRA_FRESH_CACHE,VEMBRA_FRESH_WORK,VEMBRA_FRESH_MIRROR,VEMBRA_FRESH_COMMAND \
    "$0" "$@"
fi
scripts/install-deps.sh debootstrap

cache=$(realpath -m "${VEMBRA_FRESH_CACHE:-/var/cache/vembra-fresh-root}")
work=$(realpath -m "${VEMBRA_FRESH_WORK:-/var/tmp/vembra-fresh}")
mirror=${VEMBRA_FRESH_MIRROR:-http://deb.debian.org/debian}
started=$(date +%s)
say() { echo "fresh-machine: $*"; }

# The pristine root, shared by every run on this machine: made once a week, under a lock so
# that two runs never make it at the same time.
pristine_root() {
  mkdir -p "$cache"
  exec 8>"$cache/lock"
  flock 8
  if [ ! -f "$cache/bookworm/.made" ] || [ -n "$(find "$cache/bookworm/.made" -mtime +6)" ]; then
    say "making a pristine Debian 12 root with debootstrap"
    rm -rf --one-file-system "$cache/bookworm.new" "$cache/bookworm"
    debootstrap --variant=minbase bookworm "$cache/bookworm.new" "$mirror" >"$cache/debootstrap.log" 2>&1 \
      || { tail -20 "$cache/debootstrap.log" >&2; say "cannot make the fresh root"; exit 1; }
    touch "$cache/bookworm.new/.made"
    mv "$cache/bookworm.new" "$cache/bookworm"
  fi
  flock -u 8
}

root=""

# The processes whose root is the fresh root, by process id.
processes_inside() {
  { find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" 2>/dev/null || true; } | cut -d/ -f3
}

# The mount points at or under the fresh root, deepest first.
mounts_inside() {
  awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

end_processes() {
  local signal pids
  for signal in TERM TERM KILL KILL; do
    pids=$(processes_inside)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill -s "$signal" $pids 2>/dev/null || true
    for _ in $(seq 20); do
      [ -n "$(processes_inside)" ] || return 0
      sleep 0.1
    done
  done
}

clean_up() {
  local status=$?
  # Nothing may cut the clean-up short: no signal, and no failing command.
  trap '' INT TERM
  set +e
  if [ -n "$root" ]; then
    end_processes
    local point
    for point in $(mounts_inside); do
      umount -l "$point" 2>/dev/null || umount -f "$point" 2>/dev/null || true
    done
    if [ -n "$(mounts_inside)" ]; then
      say "mounts left under $root: $(mounts_inside | tr '\n' ' ')" >&2
      status=1
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

pristine_root
mkdir -p "$work"
root=$(mktemp -d "$work/root.XXXXXX")
say "fresh root: $root"
cp -a "$cache/bookworm/." "$root/"
rm -f "$root/.made"

# What an installed Debian 12 has and debootstrap leaves out: the updates and the security
# archive, a name server, the host's name.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
cp /etc/resolv.conf /etc/hosts /etc/hostname "$root/etc/" 2>/dev/null || true

mkdir -p "$root/work"
git clone --quiet --no-hardlinks "$clone_source" "$root/work/main"
git -C "$root/work/main" checkout --quiet --detach "$(git rev-parse HEAD)"
if [ -d ../shared ]; then
  cp -r ../shared "$root/work/shared"
fi

mount_inside() { # TYPE-OR-BIND SOURCE TARGET
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" "$2" "$root$3"; fi
}
mount_inside proc proc /proc
mount_inside sysfs sysfs /sys
mount_inside bind /dev /dev
mount_inside bind /dev/pts /dev/pts

inside() { # COMMAND: run as root in the fresh root, in the clone, with a fresh login's environment
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    VEMBRA_IN_FRESH_ROOT=1 CI="${CI:-}" /bin/bash -c "cd /work/main && $1" &
  wait $!
}

if [ -n "${VEMBRA_FRESH_COMMAND:-}" ]; then
  inside "$VEMBRA_FRESH_COMMAND"
  exit 0
fi

say "./test $quick in the fresh root"
inside "./test $quick"
tested=$(date +%s)

# ./run starts a virtual X server when there is no display and stays until the window closes:
# the proof is its main window on that display.
say "./run in the fresh root, without a display"
run_log="$root/root/run.log"
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /work/main && ./run' >"$run_log" 2>&1 &
display=""
for _ in $(seq 600); do
  display=$(sed -n 's/^Started a virtual X server on \(:[0-9]*\).*/\1/p' "$run_log")
  [ -n "$display" ] && break
  sleep 0.5
done
[ -n "$display" ] || { cat "$run_log" >&2; say "./run started no X server"; exit 1; }
inside "DISPLAY=$display timeout 120 xdotool search --sync --onlyvisible --name '^Vembra shell\$' >/dev/null" \
  || { cat "$run_log" >&2; say "./run opened no main window on $display"; exit 1; }
say "./run opened its main window on $display"
say "passed: ./test $quick $((tested - started)) s, ./run $(($(date +%s) - tested)) s"
