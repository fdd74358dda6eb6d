#!/bin/sh
# One progress plan end to end (tests/tools/e2e_run.sh, which also checks
# its exit code, its log and its pictures), then its result lines held to
# the game's rules where the plan states what they must come to.
#
# Usage: progress_lines.sh <check> <command of e2e_run.sh...>
#   The output folder is the fifth word of the command (sh, the script, the
#   game, shot_check, the folder, ...); its run.log holds the lines.
# Checks: v215, v28, v212, v29, work, probe_isles, probe_port.
#
#        progress_lines.sh repeat <game> <folder> <frames> [game arguments...]
#   runs the game twice without a window (nothing is drawn, so it is quick)
#   and passes when both runs print the same result lines, word for word.
set -u
check=$1
shift

if [ "$check" = "repeat" ]; then
    game=$1
    out=$2
    frames=$3
    shift 3
    rm -rf "$out"
    mkdir -p "$out" || exit 1
    for k in 1 2; do
        user=$(mktemp -d "${TMPDIR:-/tmp}/isles_repeat_XXXXXX") || exit 1
        XDG_DATA_HOME="$user" ALSOFT_DRIVERS=null "$game" --headless --shot="$out/run$k" --max-frames="$frames" "$@" \
            >"$out/run$k.log" 2>&1
        code=$?
        rm -rf "$user"
        if [ "$code" -ne 0 ]; then
            cat "$out/run$k.log"
            echo "progress_lines: run $k ended with exit code $code"
            exit 1
        fi
        grep -E "^[A-Z0-9]+ " "$out/run$k.log" >"$out/lines$k.txt"
    done
    if [ ! -s "$out/lines1.txt" ]; then
        echo "progress_lines: the run printed no result lines"
        exit 1
    fi
    if ! diff "$out/lines1.txt" "$out/lines2.txt"; then
        echo "progress_lines: the second run printed other lines than the first"
        exit 1
    fi
    cat "$out/lines1.txt"
    echo "progress_lines: two runs printed the same $(awk 'END { print NR }' "$out/lines1.txt") lines"
    exit 0
fi

out=$5
"$@"
code=$?
# A failed or skipped run (77) says so itself.
[ "$code" -eq 0 ] || exit "$code"
log="$out/run.log"

fails=0
bad() {
    echo "progress_lines: $1"
    fails=$((fails + 1))
}
has() {
    grep -qxF -- "$1" "$log" || bad "no line \"$1\""
}

case "$check" in
v215)
    has "V215 SELESAI SEMUA OK"
    if grep -q "^V215 GAGAL" "$log"; then bad "a check failed: $(grep '^V215 GAGAL' "$log" | tr '\n' ';')"; fi
    ;;
v28)
    # The TELUK bridge mends from the edge of its break, the PESISIR one
    # stays closed before its goal, and the chapter moves on to PESISIR.
    grep -q "^V28 jembatan terkunci: site=bridge kayu PESISIR=0$" "$log" || bad "the PESISIR bridge took wood before its goal"
    grep -q "^V28 karang: jadi=true goal=18$" "$log" || bad "the TELUK bridge was not mended with 20 logs at goal 17"
    has "V28 setelah 8 tebangan Karang: goal=20 (harus 20)"
    ;;
v212)
    # The ending of each combination: no green choice and a score of at most
    # 1 is the dead land, a score of 4 or more with land at 40 or better is
    # held in trust, anything else half way; the score is the green choices,
    # one for the elder tree standing and one for clean land papers.
    n=$(grep -c "^V212 akhir " "$log")
    [ "$n" -eq 4 ] || bad "$n ending lines, not 4"
    grep "^V212 akhir " "$log" | awk '
        {
            split($3, c, ",")
            green = 0
            for (i = 1; i <= 3; i++) if (c[i] == "green") green++
            want = green + (c[4] == "standing" ? 1 : 0) + 1
            sub("score=", "", $4); sub("land=", "", $5)
            score = $4 + 0; land = $5 + 0; kind = $NF
            if (score != want) { print "progress_lines: " $3 " score " score ", not " want; bad++ }
            if (green == 0 && score <= 1) expect = "mati"
            else if (score >= 4 && land >= 40) expect = "lindung"
            else expect = "setengah"
            if (kind != expect) { print "progress_lines: " $3 " ends " kind ", not " expect; bad++ }
        }
        END { exit bad > 0 }' || fails=$((fails + 1))
    has "V212 emas+tebang+tanda -> mati score=0"
    has "V212 dijual -> gemilang"
    has "V212 redam terkunci: menu=ask choice="
    grep -q "^V212 sita: marks=3 seized=true on=false ending=gemilang$" "$log" || bad "three missed quotas without money did not seize the land"
    has "V212 bibit hutan miskin: NOT ENOUGH COINS"
    ;;
v29)
    # Seedlings at 20 coins: 100 coins buy five, the sixth is refused.
    grep -q "^V29 beli 6 bibit (uang 100): '' '' '' '' '' 'NOT ENOUGH COINS' uang=0 bibit=5$" "$log" ||
        bad "100 coins did not buy exactly five seedlings"
    has "V29 tanam tanpa bibit: planted=0"
    ;;
work)
    # Every state line: the phase of its hour (work 7-12 and 13-17, lunch
    # 12-13, off 6-7 and 17-21, asleep otherwise); out of work hours no
    # worker is out chopping or carrying, asleep they are all inside, and
    # in the morning's work hours they are out again.
    n=$(grep -cE "^WORK [a-z0-9 ]+ jam=" "$log")
    [ "$n" -eq 10 ] || bad "$n worker state lines, not 10"
    grep -E "^WORK [a-z0-9 ]+ jam=" "$log" | awk '
        {
            tag = $2; if ($3 !~ /^jam=/) tag = tag " " $3
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^jam=/) { h = substr($i, 5) + 0 }
                if ($i ~ /^fase=/) { f = substr($i, 6) }
            }
            if ((h >= 7 && h < 12) || (h >= 13 && h < 17)) expect = "work"
            else if (h >= 12 && h < 13) expect = "lunch"
            else if ((h >= 6 && h < 7) || (h >= 17 && h < 21)) expect = "off"
            else expect = "sleep"
            if (f != expect) { print "progress_lines: " tag " at " h " is " f ", not " expect; bad++ }
            out = 0; visible = 0
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^(go|chop|carry)@/) out++
                if ($i == "vis=1.0") visible++
            }
            if (f != "work" && out > 0) { print "progress_lines: " tag " (" f "): " out " workers still at work"; bad++ }
            if (f == "sleep" && visible > 0) { print "progress_lines: " tag ": " visible " workers not inside at night"; bad++ }
            if (tag == "pagi2" && out == 0) { print "progress_lines: pagi2: no worker back at work"; bad++ }
        }
        END { exit bad > 0 }' || fails=$((fails + 1))
    has "WORK pasif malam bertambah=0"
    ;;
probe_isles)
    # Open lawn west of the pond: no direction blocked; out in the pond:
    # every direction blocked.
    n=$(grep -c "^PROBE [0-9]" "$log")
    [ "$n" -eq 9 ] || bad "$n probe lines, not 9"
    has "PROBE 1 pond_w at (1696, 922) kind=1 blocked dirs=[]"
    grep -q "^PROBE 3 pond_w at (1186, 702) kind=4 blocked dirs=\[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15\]$" "$log" ||
        bad "a probe in the water was not walled in every direction"
    ;;
probe_port)
    n=$(grep -c "^PROBE port " "$log")
    [ "$n" -eq 4 ] || bad "$n probe lines, not 4"
    ;;
*)
    bad "no check named $check"
    ;;
esac

[ "$fails" -eq 0 ] || exit 1
echo "progress_lines: $check passed"
