#!/bin/sh
# One unattended developer run of the whole game, end to end: the game runs
# its --shot= plan in a window of a virtual screen of its own (software GL,
# no sound device) with a user data folder of its own, and the run passes
# when it ends by itself with exit code 0, logs no missing picture, broken
# JSON or sanitizer report, and leaves what it must in its output folder.
# The pictures stay in the output folder to be looked at.
#
# Usage: e2e_run.sh <game> <shot_check> <output folder> <frames> <want> [game arguments...]
#   frames  the watchdog: frames after which a run that did not end fails
#   want    "camlog" for camlog.txt of 199 lines, frames 31 to 229, or the
#           names of the pictures, separated by blanks
# A run that says "is not in this build" fails: every run is built.
# A run that by design goes on until it is closed names, in E2E_OPEN, the
# line its last scripted step prints: stopped by the watchdog after that
# line, it counts as ended by itself.
# E2E_BEFORE and E2E_AFTER, when set, are commands run with the run's user
# data folder and its output folder as arguments, before the game starts and
# after it ended; a failing one fails the run (runs that must leave the
# player's own files alone seed some there and compare them afterwards).
set -u
. "$(dirname "$0")/own_screen.sh"
game=$1
check=$2
out=$3
frames=$4
want=$5
shift 5

rm -rf "$out"
mkdir -p "$out" || exit 1
user=$(mktemp -d "${TMPDIR:-/tmp}/isles_e2e_XXXXXX") || exit 1
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$user"
}
trap cleanup EXIT

# A screen of the run's own at the canvas's size.
own_screen "$out" e2e

if [ -n "${E2E_BEFORE:-}" ]; then
    mkdir -p "$user/isles"
    # shellcheck disable=SC2086
    $E2E_BEFORE "$user/isles" "$out" || { echo "e2e: E2E_BEFORE failed"; exit 1; }
fi

XDG_DATA_HOME="$user" ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 \
    "$game" --shot="$out" --max-frames="$frames" "$@" >"$out/run.log" 2>&1
code=$?
[ -f "$user/isles/logs/errors.log" ] && cp "$user/isles/logs/errors.log" "$out/errors.log"
cat "$out/run.log"

# Every developer run is built: one that says it is not is a run gone
# missing, and fails.
if grep -q "is not in this build" "$out/run.log"; then
    echo "e2e: FAIL, the run says it is not in this build:"
    grep "is not in this build" "$out/run.log"
    exit 1
fi

if [ -n "${E2E_OPEN:-}" ] && [ "$code" -eq 2 ] && grep -qx "watchdog" "$out/run.log"; then
    if grep -qF -- "$E2E_OPEN" "$out/run.log"; then
        echo "e2e: open-ended run reached its last step (\"$E2E_OPEN\") and ran on until the watchdog"
        code=0
    else
        echo "e2e: open-ended run never reached its last step (\"$E2E_OPEN\")"
    fi
fi

fails=0
fail() {
    echo "e2e: $1"
    fails=$((fails + 1))
}
[ "$code" -eq 0 ] || fail "exit code $code, not 0"
for f in "$out/run.log" "$out/errors.log"; do
    [ -f "$f" ] || continue
    if grep -E "Gambar tidak ada|JSON rusak|AddressSanitizer|LeakSanitizer|runtime error:" "$f"; then
        fail "$(basename "$f") names a missing picture, broken JSON or a sanitizer report"
    fi
done

if [ "$want" = "camlog" ]; then
    log="$out/camlog.txt"
    if [ ! -f "$log" ]; then
        fail "no camlog.txt"
    else
        lines=$(awk 'END { print NR }' "$log")
        good=$(grep -cE '^[0-9]+ -?[0-9]+\.[0-9]{3} -?[0-9]+\.[0-9]{3} -?[0-9]+\.[0-9]{3} -?[0-9]+\.[0-9]{3}$' "$log")
        first=$(head -n 1 "$log" | cut -d' ' -f1)
        last=$(tail -n 1 "$log" | cut -d' ' -f1)
        [ "$lines" -eq 199 ] || fail "camlog.txt has $lines lines, not 199"
        [ "$good" -eq "$lines" ] || fail "camlog.txt: $((lines - good)) lines not of the form \"frame x y x y\""
        [ "$first" = "31" ] && [ "$last" = "229" ] || fail "camlog.txt runs from frame $first to $last, not 31 to 229"
    fi
else
    # shellcheck disable=SC2086
    "$check" "$out" 640 360 $want || fail "pictures missing or blank"
fi

if [ -n "${E2E_AFTER:-}" ]; then
    # shellcheck disable=SC2086
    $E2E_AFTER "$user/isles" "$out" || fail "E2E_AFTER found a fault"
fi

[ "$fails" -eq 0 ] || exit 1
echo "e2e: passed; output in $out"
