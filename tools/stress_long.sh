#!/bin/sh
# The long stress run, a benchmark rather than a test: the Debug build under
# AddressSanitizer and UBSan (build-asan/, as tools/test_sanitize.sh makes it)
# runs the stress tester for about 30 minutes in a screen of its own, all
# four phases with the random input filling the time, and prints the last
# status line, the peak memory and whether memory and the orphan nodes stayed
# flat over the random input. The whole log stays in build-asan/stress_long/.
#
# Usage: tools/stress_long.sh [minutes] [seed]   (30 minutes, a random seed)
# JOBS=N limits the build; BUILD=dir uses another build folder; RESERVE=s
# the seconds left to the phases before the random input.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
minutes=${1:-30}
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
build=${BUILD:-build-asan}
jobs=${JOBS:-4}

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

if [ "$build" = build-asan ]; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DISLES_SANITIZE=ON >/dev/null || exit 1
fi
cmake --build "$build" -j"$jobs" --target isles >/dev/null || exit 1

# Mesa's driver stays loaded to the end, so the leak check can name what it holds (see test_sanitize.sh).
for d in "/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri" /usr/lib/dri /usr/lib64/dri; do
    if [ -f "$d/swrast_dri.so" ]; then
        LD_PRELOAD="$d/swrast_dri.so"
        export LD_PRELOAD
        break
    fi
done

# The replays, races and player churn took 17 minutes in the sanitizer build
# (about 6 in Release); the random input fills the rest. RESERVE=s sets that share.
reserve=${RESERVE:-1020}
secs=$((minutes * 60 - reserve))
[ "$secs" -gt 60 ] || secs=60
out="$root/$build/stress_long"
echo "stress_long: seed=$seed, random input for $secs s, log in $out/run.log"
start=$(date +%s)
sh tests/tools/stress_check.sh "$root/$build/isles" "$out" 100000000 --seed="$seed" --secs="$secs" >/dev/null 2>&1
verdict=$?
end=$(date +%s)

log="$out/run.log"
echo "stress_long: $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s, verdict of the run: $([ $verdict -eq 0 ] && echo passed || echo FAILED)"
echo "last status line: $(grep '^STRESS [0-9]' "$log" | tail -n 1)"
echo "last line:        $(tail -n 1 "$log")"
grep '^STRESS [0-9]' "$log" | sed -n 's/.* mem=\([0-9]*\)MB.*/\1/p' | sort -n | tail -n 1 | sed 's/^/peak memory:      /; s/$/ MB over the whole run/'
# Flat: over the random input, memory and the orphans at the end are measured
# against the phase's second tenth (after the first scene changes warmed up).
grep '^STRESS [0-9].* monkey |' "$log" | awk '
    {
        for (i = 1; i <= NF; i++) {
            if ($i ~ /^mem=/) { v = $i; sub(/^mem=/, "", v); sub(/MB$/, "", v); mem[n] = v + 0 }
            if ($i ~ /^yatim=/) { v = $i; sub(/^yatim=/, "", v); orph[n] = v + 0 }
            if ($i ~ /^node=/) { v = $i; sub(/^node=/, "", v); node[n] = v + 0 }
        }
        n++
    }
    function peak(a, from, to,   i, m) { m = a[from]; for (i = from; i < to; i++) if (a[i] > m) m = a[i]; return m }
    END {
        if (n < 20) { print "flat: too few status lines of the random input (" n ")"; exit }
        a = int(n / 10); b = int(n / 5); c = n - int(n / 10)
        m_early = peak(mem, a, b); m_late = peak(mem, c, n)
        o_early = peak(orph, a, b); o_late = peak(orph, c, n)
        printf "random input:     peak %d MB, %d MB early, %d MB at the end\n", peak(mem, 0, n), m_early, m_late
        printf "memory flat:      %s\n", (m_late <= m_early * 1.10 + 8) ? "yes" : "NO, it climbs"
        printf "orphans:          %d early, %d at the end, flat: %s\n", o_early, o_late, (o_late <= o_early + 5) ? "yes" : "NO, they grow"
        printf "status lines:     %d of the random input\n", n
    }'
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$log"; then echo "sanitizer: REPORT, see $log"; else echo "sanitizer: no report"; fi
exit $verdict
