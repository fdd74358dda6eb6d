#!/usr/bin/env bash
# Start to the title and window peak memory, ours beside SuperTux's, in paired
# runs on one Xvfb screen each at 1280x720. Run by hand (not in CI):
#
#   tools/start_compare.sh [build-dir] [pairs]      # defaults: build, 5
#
# Start to the title: from launching the program to the first picture of its
# title on the screen, seen by title_watch (built with the game), which reads
# the screen every few milliseconds until a grid of its pixels shows more than
# a handful of colours; both programs are watched the same way. Our title
# takes input from the frame it is first drawn. Peak memory: the process's resident peak (VmHWM)
# after it has stood on its title for a few seconds.
#
# SuperTux is Debian's supertux2 (apt-get install supertux). Without it the
# script still measures ours and says SuperTux is missing. GRABS_DIR=folder keeps
# the picture seen as each title, to check the detection saw the title. Each run gets a home
# folder of its own, so no player's settings or saves are read or written.
set -u

build=${1:-build}
pairs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$here/$build/isles"
[ -x "$game" ] || game="$build/isles"
if [ ! -x "$game" ]; then
    echo "no game at $build/isles: build it first (cmake --build $build --target isles)" >&2
    exit 1
fi
watch="$here/$build/title_watch"
[ -x "$watch" ] || watch="$build/title_watch"
if [ ! -x "$watch" ]; then
    echo "no title_watch at $build/title_watch: build it first (cmake --build $build --target title_watch)" >&2
    exit 1
fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing (xvfb)" >&2; exit 1; }
tux=$(PATH="$PATH:/usr/games" command -v supertux2 || true)
settle=${SETTLE_S:-4}          # seconds on the title before the memory is read
timeout_s=${TITLE_TIMEOUT_S:-60}
grabs=${GRABS_DIR:-}           # a folder to keep the picture each run took for its title
[ -z "$grabs" ] || mkdir -p "$grabs"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

work=$(mktemp -d /tmp/start_compare.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A free display number of our own.
free_display() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    echo "$n"
}

now() { date +%s.%N; }

# One run: prints "<seconds to title> <peak kB>", or "fail" lines.
run_one() {
    local name=$1; shift
    local d; d=$(free_display)
    local home="$work/home_$name"
    rm -rf "$home"; mkdir -p "$home"
    Xvfb ":$d" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    local xpid=$!
    for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.05; done
    local t0; t0=$(now)
    DISPLAY=":$d" HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    local pic=""
    [ -n "$grabs" ] && pic="$grabs/${name}_title.ppm"
    local t_title
    t_title=$(DISPLAY=":$d" "$watch" "$t0" "$pid" "$timeout_s" $pic)
    [ "$t_title" = fail ] && t_title=""
    if [ -n "$pic" ] && [ -f "$pic" ] && command -v convert >/dev/null; then
        convert "$pic" "${pic%.ppm}.png" && rm -f "$pic"
    fi
    local peak=""
    if [ -n "$t_title" ]; then
        sleep "$settle"
        peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    fi
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
    if [ -z "$t_title" ] || [ -z "$peak" ]; then echo "fail"; else echo "$t_title $peak"; fi
}

median() { sort -g | awk '{a[NR] = $1} END {if (NR == 0) print ""; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/ours"; : >"$work/tux"
[ -n "$tux" ] || echo "SuperTux is missing (apt-get install supertux): measuring ours alone"
for i in $(seq 1 "$pairs"); do
    ours=$(run_one ours "$game" --offline)
    echo "pair $i  isles:    $ours" | sed 's/ \([0-9]*\)$/ s, peak \1 kB/'
    [ "$ours" = fail ] || echo "$ours" >>"$work/ours"
    if [ -n "$tux" ]; then
        them=$(run_one tux "$tux" -w -g 1280x720)
        echo "pair $i  supertux: $them" | sed 's/ \([0-9]*\)$/ s, peak \1 kB/'
        [ "$them" = fail ] || echo "$them" >>"$work/tux"
    fi
done

o_t=$(cut -d' ' -f1 "$work/ours" | median); o_m=$(cut -d' ' -f2 "$work/ours" | median)
if [ -z "$o_t" ]; then echo "isles never reached its title (see its log)"; exit 1; fi
printf 'isles    (median of %d): title %.3f s, peak %.1f MB\n' "$(wc -l <"$work/ours")" "$o_t" "$(echo "$o_m / 1024" | bc -l)"
if [ -z "$tux" ]; then exit 0; fi
s_t=$(cut -d' ' -f1 "$work/tux" | median); s_m=$(cut -d' ' -f2 "$work/tux" | median)
if [ -z "$s_t" ]; then echo "SuperTux never reached its title"; exit 1; fi
printf 'supertux (median of %d): title %.3f s, peak %.1f MB\n' "$(wc -l <"$work/tux")" "$s_t" "$(echo "$s_m / 1024" | bc -l)"
printf 'ratios isles/supertux: title %.2fx (goal 0.25x), peak memory %.2fx (goal 0.8x)\n' \
    "$(echo "$o_t / $s_t" | bc -l)" "$(echo "$o_m / $s_m" | bc -l)"
