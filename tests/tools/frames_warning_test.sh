#!/bin/sh
# A wrong --frames value is warned about through the engine's log, so the
# warning reaches the error log in the user folder, not only the terminal.
# Usage: frames_warning_test.sh <game executable> <scratch folder>
set -u
exe=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
# The run goes on until the engine's frame limit ends it.
XDG_DATA_HOME="$dir" ALSOFT_DRIVERS=null "$exe" --headless --frames=abc --max-frames=30 >"$dir/out.txt" 2>&1
log="$dir/isles/logs/errors.log"
if ! grep -q -- '--frames: wrong value "abc"' "$log" 2>/dev/null; then
    echo "no --frames warning in $log"
    cat "$dir/out.txt"
    exit 1
fi
