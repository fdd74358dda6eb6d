#!/bin/sh
# The ends of a session in a real process: SIGTERM (a logout or shutdown) and
# SIGINT (Ctrl+C) save as quitting does and end with exit code 0; --help and
# --version answer and end; an unknown option is one warning and the run goes
# on; a start with no display and no --headless says so and ends with 1.
# Usage: session_end_test.sh <game executable> <scratch folder>
set -u
exe=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fails=0
fail() {
    echo "FAIL: $1"
    fails=$((fails + 1))
}

for sig in TERM INT; do
    home="$dir/$sig"
    mkdir -p "$home"
    XDG_DATA_HOME="$home" ALSOFT_DRIVERS=null "$exe" --headless --fixed-fps 60 >"$home/out.txt" 2>&1 &
    pid=$!
    # Until start-up has written the settings once.
    i=0
    while [ ! -f "$home/isles/settings.cfg" ] && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    rm -f "$home/isles/settings.cfg"
    sleep 0.3
    kill -s "$sig" "$pid"
    # A game that asked a question instead would run on: the wait has a limit.
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "SIG$sig: the game still ran 10 s later"
        continue
    fi
    wait "$pid"
    code=$?
    [ "$code" -eq 0 ] || fail "SIG$sig: exit code $code, not 0"
    grep -q "ending on SIG$sig" "$home/out.txt" || fail "SIG$sig: no \"ending on SIG$sig\" line"
    [ -f "$home/isles/settings.cfg" ] || fail "SIG$sig: nothing was saved on the way out"
done

out=$("$exe" --help 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "--help: exit code $code"
echo "$out" | grep -q -- "--headless" || fail "--help does not list the options"
out=$("$exe" --version 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "--version: exit code $code"
echo "$out" | grep -qE '^isles [0-9]+\.[0-9]+' || fail "--version printed \"$out\""

out=$(XDG_DATA_HOME="$dir/unknown" ALSOFT_DRIVERS=null "$exe" --headless --frames=5 --max-frames=60 --no-such-switch 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "an unknown option: exit code $code, not 0"
[ "$(echo "$out" | grep -c "unknown option --no-such-switch")" -eq 1 ] || fail "an unknown option: not one warning line: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$dir/nodisplay" ALSOFT_DRIVERS=null "$exe" --max-frames=600 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code, not 1"
echo "$out" | grep -q "no display found" || fail "no display: no line says so: $out"

[ "$fails" -eq 0 ] || exit 1
echo "session ends: passed"
