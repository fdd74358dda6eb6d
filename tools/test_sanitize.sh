#!/bin/sh
# Debug build under AddressSanitizer and UBSan in build-asan/, then every test
# under a virtual screen; any sanitizer report fails its test. Leak checks
# stay on, with tools/lsan.supp for known leaks of system libraries.
set -e
cd "$(dirname "$0")/.."
./tools/setup.sh
root=$(pwd)
# JOBS lowers the parallelism on a shared machine; every core by default.
jobs=${JOBS:-$(nproc)}

export ALSOFT_DRIVERS=null
# Errors stop the program, so a report is a failed test rather than a line in a log.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

# The build runs the test programs too (to list their tests), so the options above apply to it.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DISLES_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"

# Mesa's GL driver is unloaded before the leak check runs; what it still held
# then shows as leaks from an unknown place that no pattern can name. Loaded
# first, it stays, and its memory stays reachable.
dri=""
for d in "/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri" /usr/lib/dri /usr/lib64/dri; do
  if [ -f "$d/swrast_dri.so" ]; then dri="$d/swrast_dri.so"; break; fi
done

preload=""
[ -n "$dri" ] && preload="LD_PRELOAD=$dri"

cd build-asan
if [ -n "$DISPLAY" ]; then
  env $preload ctest --output-on-failure -j"$jobs" "$@"
else
  xvfb-run -a -s "-screen 0 1280x720x24" env $preload ctest --output-on-failure -j"$jobs" "$@"
fi
