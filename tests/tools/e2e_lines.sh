#!/bin/sh
# A developer run judged by what it wrote: the run passes e2e_run.sh, and
# then every -r pattern (an extended regular expression) matches a line of
# the named file of its output folder and no -x pattern matches any line.
# The file is run.log (the standard output) unless -f names another; -f may
# come again for the patterns after it. Each -t command (a shell command
# line, given the output folder as $1) must end with exit code 0 too.
#
# Usage: e2e_lines.sh [-f file] [-r ERE]... [-x ERE]... [-t command]... -- <e2e_run.sh arguments>
set -u
checks=""
tools=""
nl='
'
file=run.log
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case "$1" in
        -f) file=$2 ;;
        -r|-x) checks="$checks$1 $file $2$nl" ;;
        -t) tools="$tools$2$nl" ;;
        *) echo "e2e_lines: unknown option $1"; exit 2 ;;
    esac
    shift 2
done
[ "${1:-}" = "--" ] || { echo "e2e_lines: no -- before the run"; exit 2; }
shift
out=$3
sh "$(dirname "$0")/e2e_run.sh" "$@"
code=$?
[ "$code" -eq 0 ] || exit "$code"

fails=0
old_ifs=$IFS
IFS=$nl
for c in $checks; do
    IFS=$old_ifs
    kind=${c%% *}
    rest=${c#* }
    f=${rest%% *}
    re=${rest#* }
    IFS=$nl
    if [ ! -f "$out/$f" ]; then
        echo "e2e_lines: no $f in $out"
        fails=$((fails + 1))
    elif [ "$kind" = "-r" ] && ! grep -qE -- "$re" "$out/$f"; then
        echo "e2e_lines: $f has no line matching: $re"
        fails=$((fails + 1))
    elif [ "$kind" = "-x" ] && grep -E -- "$re" "$out/$f"; then
        echo "e2e_lines: $f has the lines above, matching: $re"
        fails=$((fails + 1))
    fi
done
for t in $tools; do
    IFS=$old_ifs
    sh -c "$t" e2e_lines "$out" || { echo "e2e_lines: failed: $t"; fails=$((fails + 1)); }
    IFS=$nl
done
IFS=$old_ifs
[ "$fails" -eq 0 ] || exit 1
echo "e2e_lines: every line check passed"
