#!/usr/bin/env bash
# The speed and memory figures against their goals, in one table:
#   bench/compare.sh [runs]   (after `ninja -C build bench first_start`)
# Each figure comes from the program's own benchmarks and scripts; the goals
# are the ones the program is held to.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
runs=${1:-10}
run_x() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

# Keystroke → list redrawn: the worst median of the reload cases, in ms.
keystroke=$(run_x "$build/bench/bench_mainwindow" --benchmark_filter='^reload/' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {v=$2; if ($3=="us") v/=1000; if (v>m) m=v} END {printf "%.1f", m}')

# List settled → page painted, beyond the end-of-scroll wait, in ms.
page=$(run_x "$build/bench/bench_render" --benchmark_filter=RowChangeToPage 2>/dev/null |
    awk '/BM_RowChangeToPage/ {printf "%.1f", $2}')

# Linking 1,000 characters: the literal scan's time over the set's.
linking=$("$build/bench/bench_render" --benchmark_filter=Link 2>/dev/null |
    awk '/BM_LinkWithSet/ {s=$4} /BM_LinkWithSubstringScan/ {l=$4} END {printf "%.0f", l/s}')

# Process start → first page: the program's own start-up ended at its first
# page (first_start), from a copy of the program folder, median of the runs.
folder=$(mktemp -d)
cp -a "$build/bin/." "$folder/"
rm -f "$folder/tmp.html"
cp "$build/tests/first_start" "$folder/zentavo"
starts=$(run_x bash -c '
    registry=$(mktemp -d)
    for i in $(seq '"$runs"'); do
        t0=$(date +%s%N)
        # The clock stops when the first page is reported, not at the exit.
        t1=$(ZENTAVO_REGISTRY_DIR=$registry "'"$folder"'/zentavo" 2>/dev/null |
            { read -r _; date +%s%N; cat >/dev/null; })
        echo $(( (t1 - t0) / 1000000 ))
    done
    rm -rf "$registry"')
start=$(printf '%s\n' $starts | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
rm -rf "$folder"

# Memory after ten pages with every window open: the process tree's distinct
# resident pages (shared ones counted once), and its PSS.
memory_report=$(bash "$root/bench/memory.sh" 2>/dev/null)
memory=$(awk '/distinct resident/ {print $(NF-1)}' <<<"$memory_report")
pss=$(awk '/total PSS/ {print $(NF-1)}' <<<"$memory_report")

printf '%-48s %12s %12s\n' "what" "Zentavo" "goal"
printf '%-48s %9s ms %12s\n' "keystroke → word list redrawn (worst median)" "$keystroke" "≤ 5 ms"
printf '%-48s %9s ms %12s\n' "list settles → page painted, beyond the wait" "$page" "≤ 5 ms"
printf '%-48s %9s ms %12s\n' "process start → first page painted (median)" "$start" "≤ 250 ms"
printf '%-48s %8s MiB %12s\n' "every window open: distinct resident pages" "$memory" "≤ 90 MiB"
printf '%-48s %8s MiB %12s\n' "every window open: PSS" "$pss" ""
printf '%-48s %11s× %12s\n' "linking 1,000 characters, set vs literal scan" "$linking" "≥ × 30"
