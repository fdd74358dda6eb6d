#!/bin/sh
# Debug build under AddressSanitizer and UBSan in build-asan/, then every test
# under a virtual screen; any sanitizer report fails its test. Leak checks
# stay on, with tools/lsan.supp for known leaks of system libraries. The
# stress runs of the game (e2e_stress_*) are among the tests; STRESS=1 runs
# only them (after the test programs of PROGRAMS, when that is given too).
set -e
cd "$(dirname "$0")/.."
./tools/setup.sh
# Test programs run by hand need a screen as ctest's do: one of their own.
if [ -n "${PROGRAMS:-}" ] && [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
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
# PROGRAMS="test_a test_b" builds and runs only those test programs, side by
# side, each whole (CI runs the readers of outside files this way); STRESS=1
# builds the game and runs its stress runs.
if [ -n "${PROGRAMS:-}" ] || [ -n "${STRESS:-}" ]; then
  targets="${PROGRAMS:-}"
  # The game, and the tool that ends its window from outside where X11 is there.
  if [ -n "${STRESS:-}" ]; then
    targets="$targets isles"
    if cmake --build build-asan --target help 2>/dev/null | grep -q 'x_window'; then targets="$targets x_window"; fi
  fi
  # shellcheck disable=SC2086
  cmake --build build-asan -j"$jobs" --target $targets
else
  cmake --build build-asan -j"$jobs"
fi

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
if [ -n "${PROGRAMS:-}" ]; then
  pids=""
  for p in $PROGRAMS; do
    ( env $preload ISLES_TEST_TMP="$(pwd)/test_tmp/$p" "./$p" --gtest_brief=1 >"$p.log" 2>&1; echo $? >"$p.rc" ) &
    pids="$pids $!"
  done
  # shellcheck disable=SC2086
  wait $pids
  bad=0
  for p in $PROGRAMS; do
    if [ "$(cat "$p.rc")" = 0 ]; then
      echo "sanitized $p passed"
    else
      echo "sanitized $p failed:"
      tail -n 60 "$p.log"
      bad=1
    fi
  done
  [ -n "${STRESS:-}" ] || exit $bad
fi
# The stress runs make screens of their own; a sanitizer report in their log fails them.
if [ -n "${STRESS:-}" ]; then
  code=0
  env $preload ctest --output-on-failure -j"$jobs" -R '^e2e_stress_' "$@" || code=1
  [ "${bad:-0}" -eq 0 ] || code=1
  exit $code
fi
if [ -n "$DISPLAY" ]; then
  env $preload ctest --output-on-failure -j"$jobs" "$@"
else
  xvfb-run -a -s "-screen 0 1280x720x24" env $preload ctest --output-on-failure -j"$jobs" "$@"
fi
