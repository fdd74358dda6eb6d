#!/bin/sh
# One stress run of the game (--stress) in a screen of its own, with a user
# data folder that already holds a player's own profile, settings, index and
# endings record. The run passes when it ends by itself with exit code 0 and
# the last line "STRESS SELESAI tanpa crash", logs no missing picture, broken
# JSON or sanitizer report, leaves the player's files exactly as they were
# and leaves no test profile folder behind.
#
# Usage: stress_check.sh <game> <output folder> <frames> [game arguments...]
#   frames  the watchdog: frames after which a run that did not end fails
#
# With STRESS_WINDOW_END="destroy|kill <x_window tool>" the window is ended
# from outside a few seconds into the run instead (destroyed as another
# client may destroy it, or its connection cut): the run must then end by
# itself with exit code 0, say that its window went, and still leave the
# player's files and no test folder behind; the last line is not expected.
# A third word "early" ends the window a second after the start, while the
# game still sets up. With "close <x_window tool>" the window is asked to close as a window
# manager's close button does: a developer run then saves and ends, so the
# run must say that the request came and end with exit code 0 as above.
set -u
. "$(dirname "$0")/own_screen.sh"
game=$1
out=$2
frames=$3
shift 3

rm -rf "$out"
mkdir -p "$out" || exit 1
user=$(mktemp -d "${TMPDIR:-/tmp}/isles_stress_XXXXXX") || exit 1
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$user"
}
trap cleanup EXIT

# The player's own files, as a real run leaves them.
data="$user/isles"
mkdir -p "$data/profiles/p0" "$data/profiles/p1"
cat >"$data/settings.cfg" <<'EOF'
[settings]
music=true
sound=true
shake=true
lang="en"
welcomed=true
fullscreen=false
EOF
printf '[profiles]\nlast=0\n' >"$data/profiles.cfg"
printf '[story]\nendings=["gold"]\n' >"$data/meta.cfg"
printf '[profile]\nname="MINE"\n[run]\nmoney=1234\ngoal=5\n' >"$data/profiles/p0/save.cfg"
printf '[story]\nendings=["green"]\n' >"$data/profiles/p0/meta.cfg"
printf '[profile]\nname="SECOND"\n' >"$data/profiles/p1/save.cfg"
sums() { (cd "$data" && find . -path ./logs -prune -o -path './_test_profiles_*' -prune -o -type f -print | LC_ALL=C sort | xargs md5sum); }
sums >"$out/before.txt"

# A screen of the run's own at the canvas's size.
own_screen "$out" stress

end_how=${STRESS_WINDOW_END:-}
XDG_DATA_HOME="$user" ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 \
    "$game" --shot="$out" --max-frames="$frames" --stress "$@" >"$out/run.log" 2>&1 &
gpid=$!
tool_code=0
if [ -n "$end_how" ]; then
    # shellcheck disable=SC2086
    set -- $end_how
    # In the middle of the random input: a few seconds after its first status
    # line (a sanitizer build starts slowly); with "early", a second after
    # the start, while the game is still setting up.
    if [ "${3:-}" = early ]; then
        # Past the window's own set-up (its error guard), before the game's.
        sleep 1
    else
        i=0
        while ! grep -q '^STRESS [0-9]' "$out/run.log" 2>/dev/null && [ $i -lt 1200 ] && kill -0 "$gpid" 2>/dev/null; do
            sleep 0.1
            i=$((i + 1))
        done
        sleep 3
    fi
    "$2" "$1" "Isles" 60 >"$out/x_window.log" 2>&1
    tool_code=$?
fi
wait "$gpid"
code=$?
[ -f "$data/logs/errors.log" ] && cp "$data/logs/errors.log" "$out/errors.log"
cat "$out/run.log"

if grep -q "is not in this build" "$out/run.log"; then
    echo "stress: skipped, the run needs what this build does not have"
    exit 77
fi

fails=0
fail() {
    echo "stress: $1"
    fails=$((fails + 1))
}
[ "$code" -eq 0 ] || fail "exit code $code, not 0"
if [ -n "$end_how" ]; then
    cat "$out/x_window.log"
    [ "$tool_code" -eq 0 ] || fail "the window could not be ended from outside"
    if [ "${end_how%% *}" = close ]; then
        grep -q "tutup diminta" "$out/run.log" || fail "the close request did not reach the run"
    else
        grep -qE "the window was destroyed from outside|the connection to the X server was lost" "$out/run.log" ||
            fail "the run does not say that its window went"
    fi
    if grep -E "corrupted|double free|Aborted|Segmentation" "$out/run.log"; then fail "the run crashed"; fi
else
    [ "$(tail -n 1 "$out/run.log")" = "STRESS SELESAI tanpa crash" ] || fail "the last line is not \"STRESS SELESAI tanpa crash\""
fi
for f in "$out/run.log" "$out/errors.log"; do
    [ -f "$f" ] || continue
    if grep -E "Gambar tidak ada|JSON rusak|AddressSanitizer|LeakSanitizer|runtime error:|ERROR: .*Sanitizer" "$f"; then
        fail "$(basename "$f") names a missing picture, broken JSON or a sanitizer report"
    fi
done
sums >"$out/after.txt"
if ! cmp -s "$out/before.txt" "$out/after.txt"; then
    fail "the player's own files changed:"
    diff "$out/before.txt" "$out/after.txt"
fi
left=$(find "$data" -maxdepth 1 -name '_test_profiles_*')
[ -z "$left" ] || fail "a test profile folder is left behind: $left"
# The run writes nothing into the output folder but what this script keeps there.
extra=$(find "$out" -mindepth 1 -maxdepth 1 ! -name run.log ! -name errors.log ! -name display.txt ! -name xvfb.log \
    ! -name before.txt ! -name after.txt ! -name x_window.log)
[ -z "$extra" ] || fail "the run wrote into its output folder: $extra"

[ "$fails" -eq 0 ] || exit 1
echo "stress: passed; output in $out"
