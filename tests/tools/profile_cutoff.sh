#!/bin/sh
# A profile run cut off half-way leaves nothing that the next real start
# trips over: with a real player in the user data folder, the player-profile
# stress is stopped by the watchdog after it has made its first players;
# then the game starts as a player starts it (no options of its own, so it
# loads the settings and the last player). That start must run its frames
# without a warning or an error, and the player's own files must be as they
# were. Both runs are headless, with a user data folder of their own.
#
# Usage: profile_cutoff.sh <game> <output folder>
set -u
game=$1
out=$2
here=$(dirname "$0")

rm -rf "$out"
mkdir -p "$out" || exit 1
user=$(mktemp -d "${TMPDIR:-/tmp}/isles_cut_XXXXXX") || exit 1
trap 'rm -rf "$user"' EXIT
data="$user/isles"
mkdir -p "$data"
sh "$here/player_files.sh" seed "$data" "$out" || exit 1

fails=0
fail() {
    echo "cut off: $1"
    fails=$((fails + 1))
}

# 1. Cut off while its test players exist.
XDG_DATA_HOME="$user" ALSOFT_DRIVERS=null "$game" --headless --shot="$out" --profstress --max-frames=500 \
    >"$out/cut.log" 2>&1
code=$?
cat "$out/cut.log"
[ "$code" -eq 2 ] || fail "the stress run ended with exit code $code, not by the watchdog (2)"
grep -q "^PS new TANI B0 " "$out/cut.log" || fail "the stress run was cut before it made its second player"
ls "$data"/_test_profiles/p0/save.cfg >/dev/null 2>&1 || fail "no test player was left to trip over"
mv "$data/logs/errors.log" "$out/cut_errors.log" 2>/dev/null

# 2. The next real start.
XDG_DATA_HOME="$user" ALSOFT_DRIVERS=null "$game" --headless --max-frames=120 >"$out/start.log" 2>&1
code=$?
cat "$out/start.log"
[ "$code" -eq 2 ] || fail "the real start ended with exit code $code, not after its frames (2)"
if [ -s "$data/logs/errors.log" ]; then
    cp "$data/logs/errors.log" "$out/start_errors.log"
    fail "the real start logged warnings or errors:"
    cat "$data/logs/errors.log"
fi
sh "$here/player_files.sh" compare "$data" "$out" || fail "the player's own files changed"

[ "$fails" -eq 0 ] || exit 1
echo "cut off: the real start after it runs clean; the player's files are as they were"
