#!/bin/sh
# Builds everything and runs every test; pictures are drawn under a virtual screen.
set -e
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
export ALSOFT_DRIVERS=null
status=0
if [ -n "$DISPLAY" ]; then
  ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
else
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
fi
# Frames a second by graphics option: judged by no one (machines differ),
# shown here so that a slow one is seen.
if [ -f e2e/gfxfps/run.log ]; then
  grep '^GFXFPS' e2e/gfxfps/run.log || true
fi
exit "$status"
