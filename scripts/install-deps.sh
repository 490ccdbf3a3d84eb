#!/usr/bin/env bash
# Installs the Debian packages that ./run, ./test and scripts/fresh-machine.sh use, only when
# some are missing. Every stage of ./test names its packages here.
# Usage: scripts/install-deps.sh [PACKAGE...]   (default: all of them)
set -euo pipefail

all=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libminini-dev
  qt6-base-dev qt6-svg-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  help2man dpkg-dev lintian desktop-file-utils libxml2-utils shared-mime-info hicolor-icon-theme xdotool file
  g++-mingw-w64-x86-64-posix googletest wine64 unzip
  debootstrap git
)
packages=("${@:-${all[@]}}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# A package manager busy elsewhere (an unattended upgrade, another install) is waited for.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${wait_for_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
