#!/bin/sh
# One end-to-end run (tests/tools/e2e_run.sh) and then a check of the result
# lines it printed against what the game's rules must give, by the run's
# kind. A skip (77) or a failed run passes through as it is.
#
# Usage: e2e_results.sh <kind> <e2e_run.sh> <game> <shot_check> <output folder> <frames> <want> [game arguments...]
# Kinds: tour, wx, cinedbg, dust, pictures (no result lines:
# only that the plan found everything it picks in the scene).
set -u
kind=$1
shift
run=$1
out=$4
shift
sh "$run" "$@"
code=$?
[ "$code" -eq 0 ] || exit "$code"
log="$out/run.log"

fails=0
fail() {
    echo "results: $1"
    fails=$((fails + 1))
}
# The value after "name=" in the first line that starts with the tag.
val() { grep -m 1 "^$1" "$log" | sed -n "s/.*[ ]$2=\([-0-9.]*\).*/\1/p"; }
# awk as a test: exit 0 when the expression holds.
holds() { awk "BEGIN { exit !($1) }"; }

# Every run here is for the scene it runs in: a pick the scene lacks is a fault.
if grep -q "tidak ada di adegan" "$log"; then
    fail "the plan missed what it picks in its own scene:"
    grep "tidak ada di adegan" "$log"
fi

case "$kind" in
tour)
    # The car brakes for the player standing in its lane and keeps its
    # distance; once the player steps out, it drives on past.
    bti=$(val car_block ti)
    bv=$(val car_block v)
    gap=$(val car_block gap)
    gti=$(val car_go ti)
    gv=$(val car_go v)
    if [ -z "$bti" ] || [ -z "$gti" ]; then
        fail "no car_block or car_go line"
    else
        holds "$bv <= 0.05" || fail "the car still moves at $bv tiles/s in front of the player"
        holds "$gap >= 1.2 && $gap <= 5" || fail "the car stopped $gap tiles from the player (1.2 to 5 wanted)"
        holds "$gv > 1" || fail "the car does not drive on after the player left its lane (v=$gv)"
        holds "$gti > $bti + 2" || fail "the car moved from ti=$bti only to ti=$gti"
    fi
    ;;
wx)
    # Rain comes in a developer run twelve times faster: full cloud and full
    # rain long before frame 901; the tick time runs on.
    t1=$(grep -m 1 "^f131 " "$log" | cut -d' ' -f2)
    set -- $(grep -m 1 "^f901 " "$log")
    if [ -z "$t1" ] || [ $# -lt 4 ]; then
        fail "no f131 or f901 line"
    else
        holds "$2 > $t1" || fail "the tick time did not run on ($t1 -> $2)"
        holds "$3 >= 0.99" || fail "the clouds are at $3 after 770 frames of rain"
        holds "$4 >= 0.99" || fail "the rain is at $4 after 770 frames of rain"
    fi
    ;;
cinedbg)
    # Eight lines; the film plays at the first one and its camera travels.
    n=$(grep -c "^CDBG active=" "$log")
    [ "$n" -eq 8 ] || fail "$n CDBG lines, not 8"
    grep -m 1 "^CDBG" "$log" | grep -q "active=true" || fail "the film does not play at frame 40"
    cams=$(grep "^CDBG active=true" "$log" | sed 's/.* cam=\(([^)]*)\).*/\1/' | sort -u | wc -l)
    [ "$cams" -ge 2 ] || fail "the film's camera stays at one point"
    ;;
dust)
    # The monitors give real figures: heap and objects, a tree within the
    # objects, textures on the GPU of a window run, video memory covering them.
    mem() { grep -m 1 "^MEMPROBE" "$log" | sed -n "s/.*$1=\([0-9]*\).*/\1/p"; }
    st=$(mem static)
    tex=$(mem tex)
    vid=$(mem vid)
    obj=$(mem obj)
    nodes=$(mem nodes)
    if [ -z "$st" ] || [ -z "$obj" ] || [ -z "$nodes" ]; then
        fail "no MEMPROBE line"
    else
        holds "$st > 0" || fail "static memory $st MB"
        holds "$tex > 0" || fail "texture memory $tex MB in a window run"
        holds "$vid >= $tex" || fail "video memory $vid MB below the textures' $tex MB"
        holds "$nodes > 50 && $obj >= $nodes" || fail "$nodes nodes in the tree of $obj objects"
    fi
    ;;
pictures) ;;
*)
    fail "no check of the kind \"$kind\""
    ;;
esac

[ "$fails" -eq 0 ] || exit 1
echo "results: $kind checked"
