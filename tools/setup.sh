#!/bin/sh
# Installs the Debian packages the build and the tests need, only when some
# are missing, so running it again costs nothing.
set -e
PKGS="build-essential cmake pkg-config libsdl2-dev libepoxy-dev libopenal-dev \
libsndfile1-dev nlohmann-json3-dev libcurl4-openssl-dev libstb-dev \
libpolyclipping-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
libgl1-mesa-dri libglx-mesa0 libegl-mesa0"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || echo "setup: apt-get update failed, trying the package lists we have"
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
