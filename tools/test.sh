#!/bin/sh
# Builds everything and runs every test; pictures are drawn under a virtual screen.
set -e
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
export ALSOFT_DRIVERS=null
if [ -n "$DISPLAY" ]; then
  ctest --output-on-failure -j"$(nproc)" "$@"
else
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j"$(nproc)" "$@"
fi
