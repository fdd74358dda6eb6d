#!/bin/sh
# Checks what a film, thumbnail or capture run left, after its run through
# e2e_run.sh has passed:
#
#   film_check.sh films <out> <shot_check> <film ids> -- <e2e_run.sh command>
#       one "FILM <id> goal=<n>" line a film, in the order given, and the
#       cycles' pictures f000, f001, ... without a gap, every one drawn
#   film_check.sh grep <out> <shot_check> <patterns> -- <e2e_run.sh command>
#       each of the patterns (extended regular expressions, separated by
#       ";") matches a line of the run's output
#   film_check.sh thumbs <out> <shot_check> <folder> <ids> -- <e2e_run.sh command>
#       a "BANNER <id> WxH" line and a drawn 144 by 81 <folder>/<id>.png a film
#
# The run's own exit code passes through (77 a skip); 1 when a check fails.
set -u
mode=$1
out=$2
check=$3
shift 3
case $mode in
    thumbs)
        folder=$1
        ids=$2
        shift 2
        ;;
    *)
        spec=$1
        shift
        ;;
esac
[ "$1" = "--" ] && shift
"$@"
code=$?
[ "$code" -eq 0 ] || exit "$code"

fails=0
fail() {
    echo "film_check: $1"
    fails=$((fails + 1))
}
log="$out/run.log"
case $mode in
    films)
        got=$(grep -E '^FILM ' "$log" | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//')
        [ "$got" = "$spec" ] || fail "films played: \"$got\", not \"$spec\""
        n=0
        names=""
        while [ -f "$out/$(printf 'f%03d' $n).png" ]; do
            names="$names $(printf 'f%03d' $n)"
            n=$((n + 1))
        done
        total=$(ls "$out" | grep -cE '^f[0-9]{3}\.png$')
        [ "$n" -eq "$total" ] || fail "the cycles' pictures have a gap: $n in a row, $total in all"
        [ "$n" -gt 0 ] || fail "no picture of any shot"
        # shellcheck disable=SC2086
        "$check" "$out" 640 360 $names || fail "a shot's picture is missing or blank"
        echo "film_check: $n pictures of the films' shots"
        ;;
    grep)
        rest=$spec
        while [ -n "$rest" ]; do
            pat=${rest%%;*}
            [ "$pat" = "$rest" ] && rest="" || rest=${rest#*;}
            grep -qE -- "$pat" "$log" || fail "no line matches \"$pat\""
        done
        ;;
    thumbs)
        for id in $ids; do
            grep -qE "^BANNER $id [0-9]+x[0-9]+$" "$log" || fail "no BANNER line of $id"
        done
        # shellcheck disable=SC2086
        "$check" "$folder" 144 81 $ids || fail "a thumbnail is missing, of the wrong size or blank"
        ;;
    *)
        fail "unknown mode $mode"
        ;;
esac
[ "$fails" -eq 0 ] || exit 1
echo "film_check: passed"
