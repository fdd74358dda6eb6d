#!/bin/sh
# Builds the game and starts it in a window.
set -e
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target isles
exec ./build/isles "$@"
