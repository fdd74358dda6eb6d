#!/bin/sh
# The result lines of the feature plans, checked against what the rules must
# give. Runs the end-to-end run given after the plan's name and its output
# folder (tests/tools/e2e_run.sh with its arguments); when that passes, reads
# run.log of the folder and fails on every line that is missing or whose
# numbers are not the rules' own.
#
# Usage: feature_lines.sh <plan> <output folder> <e2e command...>
#   plan  v27, v25, v24, v23, v21, v21port or ripehint
set -u
plan=$1
out=$2
shift 2

"$@"
code=$?
[ "$code" -eq 0 ] || exit "$code"

log="$out/run.log"
fails=0
bad() {
    echo "feature_lines: $plan: $1"
    fails=$((fails + 1))
}
# The first line that begins with the text.
line() { grep -m 1 -F -- "$1" "$log"; }
# The number after the text in a line (the first one, digits, sign and point).
num() { printf '%s\n' "$1" | sed -n "s/.*$2\(-\{0,1\}[0-9][0-9.]*\).*/\1/p" | head -n 1; }
# A line that must be there and hold the text.
has() {
    l=$(line "$1")
    if [ -z "$l" ]; then
        bad "no line \"$1...\""
    else
        case "$l" in *"$2"*) ;; *) bad "\"$l\" does not hold \"$2\"" ;; esac
    fi
}
# awk as a test of numbers: true when the expression holds.
holds() { awk "BEGIN { exit !($1) }"; }
need() {
    if ! holds "$1"; then bad "$2"; fi
}

case "$plan" in
v21)
    l=$(line "questchain ")
    if [ -z "$l" ]; then
        bad "no questchain line"
    else
        goal=$(num "$l" "final goal=")
        trips=$(num "$l" "trips=")
        earned=$(num "$l" "earned=")
        # PAK DARMA, three bunches, their sale and MANG UJANG are a goal each.
        case "$l" in "questchain [1, 2, 3, 4, "*) ;; *) bad "the first steps did not make goals 1 to 4: $l" ;; esac
        need "${goal:-0} == 10" "the chain ended at goal ${goal:-?}, not at the paid deed (10)"
        need "${trips:-0} >= 1 && ${trips:-999} <= 400" "the chain took ${trips:-?} trips, not 1 to 400"
        need "${earned:-0} > 0" "the chain earned nothing"
    fi
    ;;
v21port)
    # The harbour city's shop steps print nothing; the pictures are the check.
    ;;
v25)
    l=$(line "V25 plimo:")
    n=$(num "$l" "buah jatuh +")
    need "${n:-0} >= 1" "a swing at a ripe palm dropped ${n:-no} bunches"
    has "V25 plimo:" "ayunan selesai=true"
    l=$(line "V25 pohon:")
    hp=$(num "$l" "hp ")
    max=$(printf '%s\n' "$l" | sed -n 's/.*\/\([0-9]*\).*/\1/p')
    # The first blade cuts one notch.
    need "${max:-0} >= 3 && ${hp:-0} == ${max:-0} - 1" "one chop of the first blade left the tree at ${hp:-?}/${max:-?}"
    ;;
v24)
    l=$(line "V24 papan=")
    planks=$(num "$l" "papan=")
    near=$(num "$l" "dianggap dermaga=")
    cells=$(num "$l" "sel dermaga=")
    need "${planks:-0} > 0 && ${near:-0} > 0 && ${near:-0} <= ${planks:-0}" "dock planks: $l"
    need "${cells:-0} > 0" "no dock plank cells: $l"
    l=$(line "V24 bingkai ayam saat lari:")
    frames=$(printf '%s\n' "$l" | sed 's/.*lari://' | wc -w)
    need "$frames >= 2" "a running hen showed ${frames} frames: $l"
    has "V24 setelah jatuhkan:" "tas=[ffb, ffb, ffb, ffb] di tanah=5 picked=40"
    # Picked up again: the logs are back, and a pick-up of one's own drop is not counted.
    has "V24 setelah pungut lagi:" "tas=[ffb, ffb, ffb, ffb, log, log, log, log, log] di tanah=0 picked=40"
    has "V24 talent:" "dash=true"
    l=$(line "V24 dash:")
    moved=$(num "$l" "pindah ")
    need "${moved:-0} > 37" "the dash moved ${moved:-?} px, no further than a walk"
    # 48 logs offered, the mill takes its 30; the last bag of 12 stays.
    has "V24 pabrik:" "setor=30 logs=30 hidup=true sisa tas=12"
    l=$(line "V24 jual di pabrik:")
    got=$(num "$l" "dapat=")
    depot=$(num "$l" "depot=")
    before=$(num "$l" "uang ")
    after=$(printf '%s\n' "$l" | sed -n 's/.*-> \([0-9]*\).*/\1/p')
    # The mill pays 45 per cent of the base price, halves up, without the
    # market: three bunches at 23 and a log at 14.
    need "${got:-0} == 3 * 23 + 14" "the mill paid ${got:-?} for three bunches and a log, not 83"
    need "${got:-0} < ${depot:-0}" "the mill paid ${got:-?}, no less than the depot's ${depot:-?}"
    need "${after:-0} >= ${before:-0} + ${got:-0}" "the money went ${before:-?} -> ${after:-?} on a sale of ${got:-?}"
    l=$(line "V24 upah:")
    case "$l" in "V24 upah: true true pekerja=2 "*) ;; *) bad "two workers were not hired: $l" ;; esac
    paid=$(num "$l" "uang=")
    need "${paid:-0} == ${after:-0} - 400 - 900" "two workers cost $((${after:-0} - ${paid:-0})), not 400 + 900"
    l=$(line "V24 hasil pekerja")
    stock=$(num "$l" "dtk: ")
    took=$(num "$l" "ambil ")
    money=$(num "$l" "uang=")
    need "${took:-0} > 0 && ${took:-0} == int(${stock:-0})" "the workers' stock ${stock:-?} gave ${took:-?} coins"
    need "${money:-0} == ${paid:-0} + ${took:-0}" "collecting ${took:-?} left ${money:-?} coins, not $((${paid:-0} + ${took:-0}))"
    ;;
v23)
    has "broken swing drops" "broken swing drops +0 / "
    l=$(line "broken swing drops")
    n=$(num "$l" "repaired swing drops +")
    need "${n:-0} >= 1" "the repaired blade dropped ${n:-no} bunches"
    # Short of the price, the field repair takes every coin and mends the
    # master blade to half its 220.
    has "field repair with 3 coins:" "field repair with 3 coins: true dur 110 money 0"
    l=$(line "fps ")
    lv=$(num "$l" "level ")
    need "${lv:-0} >= 1" "no level in \"$l\""
    ;;
v27)
    has "V27 site=" "V27 site=bridge  gap bisa dipijak=false"
    has "V27 setor:" "V27 setor:{RIMBA: 12} tas=2 jadi=true"
    has "V27 setelah sambung:" "gap bisa dipijak=true goal=12"
    l=$(line "V27 kemas:")
    case "$l" in "V27 kemas:2 peti "*) ;; *) bad "seven bunches and five logs did not make two boxes: $l" ;; esac
    v0=$(num "$l" "nilai ")
    v1=$(printf '%s\n' "$l" | sed -n 's/.*-> \([0-9]*\).*/\1/p')
    need "${v0:-0} > 0 && ${v0:-0} == ${v1:-1}" "packing changed the bag's value: $l"
    has "V27 kemas:" "unit=7/5"
    # Dash twice: levels 1 and 2 learned, the third costs 3.
    has "V27 talent:" "dash lv=2 biaya berikut=3"
    l=$(line "V27 tetua tumbang=")
    case "$l" in "V27 tetua tumbang=true "*) ;; *) bad "the elder tree did not fall: $l" ;; esac
    drops=$(num "$l" "drop=")
    # Ten ironwood and the elder seed.
    need "${drops:-0} >= 11" "the elder tree dropped ${drops:-?} items, not 11"
    has "V27 api:" "V27 api: burn=0.0 doused=1"
    # The story's share by goal, 10 for 120 trees felled and 15 for the elder tree.
    for gh in 13:26 15:38 17:48 19:56; do
        g=${gh%:*}
        l=$(line "V27 goal $g ")
        harm=$(num "$l" "harm=")
        stage=$(num "$l" "tahap=")
        want=$((${gh#*:} + 10 + 15))
        wst=$(awk "BEGIN { h = $want; print (h < 15 ? 0 : h < 35 ? 1 : h < 60 ? 2 : h < 85 ? 3 : 4) }")
        need "${harm:-0} == $want && ${stage:-9} == $wst" "goal $g: harm ${harm:-?} stage ${stage:-?}, not $want and $wst"
    done
    ;;
ripehint)
    l=$(line "RH tree ")
    eta=$(num "$l" "eta ")
    nb=$(num "$l" "nb ")
    need "${eta:-0} > 30 && ${nb:-0} > 12" "the hinted palm: $l"
    ;;
*)
    bad "no checks for this plan"
    ;;
esac

[ "$fails" -eq 0 ] || exit 1
echo "feature_lines: $plan: the result lines hold"
