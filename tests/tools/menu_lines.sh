#!/bin/sh
# After a menu or profile check (the E2E_AFTER of tests/tools/e2e_run.sh):
# the lines the run printed must say what the operations it drove must
# give, and runs that make players must have left the player's own files
# alone and their own folder gone.
#
# Usage: menu_lines.sh <run> <user data folder> <output folder>
set -u
run=$1
user=$2
out=$3
log="$out/run.log"
here=$(dirname "$0")
bad=0

# want <fixed text>: a line holds it.
want() {
    if ! grep -qF -- "$1" "$log"; then
        echo "menu lines: no line holds \"$1\""
        bad=$((bad + 1))
    fi
}
# last <fixed text>: the last result line of the run is exactly it.
last() {
    got=$(grep -E '^[A-Z]+ ' "$log" | tail -n 1)
    if [ "$got" != "$1" ]; then
        echo "menu lines: the last line is \"$got\", not \"$1\""
        bad=$((bad + 1))
    fi
}
# wantre <extended regular expression>: a line matches it.
wantre() {
    if ! grep -qE -- "$1" "$log"; then
        echo "menu lines: no line matches \"$1\""
        bad=$((bad + 1))
    fi
}
# none <fixed text>: no line holds it.
none() {
    if grep -qF -- "$1" "$log"; then
        echo "menu lines: a line holds \"$1\":"
        grep -F -- "$1" "$log"
        bad=$((bad + 1))
    fi
}

case "$run" in
front)
    want "FRONT typed='RARA 7' naming=true"
    want "FRONT info0={name=RARA day=6 "
    want "FRONT info2={name=SITI day=52 "
    want " ending=setengah}"
    want "FRONT loaded p0 name=RARA goal=4 day=6 ending=-"
    # Its save says goal 33, one past the last: it reads as every goal done.
    want "FRONT loaded p2 name=SITI goal=32 ending=setengah"
    want "FRONT after delete p1 exists=false active=0"
    want "FRONT renamed=PAK TANI now=PAK TANI"
    want "FRONT back to=pause"
    want "FRONT resumed menu=''"
    want "FRONT migrate ok=true again=false "
    # The old save is of the first goal list: the story starts again, the rest stays.
    want " money=777 goal=0 day=12 ending=lindung meta=true bak=true old_left=false"
    last "FRONT cleanup left=[false,false,false]"
    sh "$here/player_files.sh" compare-done "$user" "$out" || bad=$((bad + 1))
    ;;
profstress)
    # Each round: three new players in slots 0 to 2; switching loads each;
    # deleting the current one goes to the first left; the fourth new player
    # takes the freed slot; after the last delete no player is left.
    for r in 0 1 2; do
        want "PS ===== ronde $r"
        wantre "^PS new TANI A$r +scene=Garden profile=0 name=TANI A$r .*exists=\[true,false,false\]"
        wantre "^PS new TANI B$r +scene=Garden profile=1 name=TANI B$r .*exists=\[true,true,false\]"
        wantre "^PS new TANI C$r +scene=Garden profile=2 name=TANI C$r .*exists=\[true,true,true\]"
        wantre "^PS switch to 2 +scene=Garden profile=2 name=TANI C$r "
        wantre "^PS switch to 1 +scene=Garden profile=1 name=TANI B$r "
        wantre "^PS delete 1 +scene=Garden profile=0 name=TANI A$r .*exists=\[true,false,true\]"
        wantre "^PS new TANI D$r +scene=Garden profile=1 name=TANI D$r .*exists=\[true,true,true\]"
    done
    n=$(grep -cE "^PS all deleted +scene=Garden profile=-1 .*exists=\[false,false,false\]" "$log")
    [ "$n" -eq 3 ] || { echo "menu lines: $n rounds, not 3, ended with no player left"; bad=$((bad + 1)); }
    last "PS SELESAI tanpa crash"
    sh "$here/player_files.sh" compare-done "$user" "$out" || bad=$((bad + 1))
    ;;
attract)
    # Over the title and its settings the world runs on behind, the player
    # hidden; back in play everything shows again and the clock runs; the
    # pause menu stops the world; the title from it runs it again.
    want "ATT tree_paused=false attract=true player_vis=false npc_hidden="
    want "ATT settings attract=true paused=false"
    want "ATT back attract=false paused=false player_vis=true "
    want " clock_runs=true"
    want "ATT pause paused=true attract=false"
    want "ATT pause->title paused=false attract=true player_vis=false"
    last "ATT SELESAI"
    ;;
welcome | welcome_en)
    none "WELCOME GAGAL"
    if [ "$run" = welcome_en ]; then
        none "bahasa Indonesia"
    else
        want "WELCOME LULUS bahasa Indonesia"
    fi
    last "WELCOME HASIL LULUS"
    sh "$here/player_files.sh" compare-done "$user" "$out" || bad=$((bad + 1))
    ;;
menutest)
    want "MENU dirty=true"
    want "MENU preset after pick=3"
    # Two steps of one option away from its preset: custom (4).
    want "MENU shadow after 2x left=2 preset=4"
    want "MENU quality from custom left=1"
    wantre "^MENU after reset preset=([0-3]) detect=\1$"
    want "MENU tsize after 3x left=0"
    want "MENU banner DAY 9 kind=day"
    want "MENU banner SOMETHING HAPPENED kind=info"
    wantre "^MENU guide pts=[1-9]"
    wantre "^MENU log scroll=[0-9.]+ sel=\([0-9]+,[0-9]+\) free=(true|false)$"
    sh "$here/player_files.sh" compare-done "$user" "$out" || bad=$((bad + 1))
    ;;
gfxtest)
    want "GFX fps-probe mulai preset="
    want "GFX fps="
    ;;
*)
    echo "menu lines: no checks for \"$run\""
    bad=1
    ;;
esac
[ "$bad" -eq 0 ] || { echo "menu lines: $bad wrong"; exit 1; }
echo "menu lines: $run as it must be"
