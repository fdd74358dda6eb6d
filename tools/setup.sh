#!/bin/sh
# Installs the Debian packages the build and the tests need, only when some
# are missing, so running it again costs nothing.
set -e
PKGS="build-essential cmake pkg-config libsdl2-dev libepoxy-dev libopenal-dev \
libsndfile1-dev nlohmann-json3-dev libcurl4-openssl-dev libstb-dev zlib1g-dev \
libpolyclipping-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
libgl1-mesa-dri libglx-mesa0 libegl-mesa0"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these packages are missing:$missing" >&2
    echo "setup: run tools/setup.sh as root (or install sudo) to install them" >&2
    exit 1
  fi
  SUDO="sudo"
fi
# sudo drops the environment, so the front end goes on the command line; the
# lock time-out waits for an upgrade that a fresh machine may be running.
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300"
# Fresh package lists first: stale ones name versions the mirror no longer
# has, and a machine that never ran update has none at all.
$APT update -qq || echo "setup: apt-get update failed, trying the package lists we have" >&2
# shellcheck disable=SC2086
if ! $APT install -y -qq --no-install-recommends $missing; then
  echo "setup: could not install:$missing" >&2
  echo "setup: check the network and the sources in /etc/apt, then run tools/setup.sh again" >&2
  exit 1
fi
