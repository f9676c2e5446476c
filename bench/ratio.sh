#!/usr/bin/env bash
# Each benchmark as a ratio to a baseline, with its spread: 10 invocations of 5 repetitions
# each, pinned to one CPU, the repetitions interleaved so that a slow spell of the machine
# falls on both sides. Usage: bench/ratio.sh BENCH_BINARY CPU NAME... BASELINE
set -euo pipefail
binary=$1
cpu=$2
shift 2
names=("$@")
baseline=${names[-1]}
filter=$(IFS='|'; echo "${names[*]}")
for _ in $(seq 10); do
    taskset -c "$cpu" "$binary" --benchmark_filter="^($filter)\$" --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_min_warmup_time=0.05 \
        --benchmark_format=csv 2>/dev/null | grep -v '_\(mean\|median\|stddev\|cv\)"' | tail -n +2
    echo "end"
done | awk -F, -v baseline="\"$baseline\"" '
    # Columns: name, iterations, real time, CPU time.
    $1 == "end" {
        runs++
        for (name in sum) {
            if (name == baseline) continue
            ratio = sum[name] / sum[baseline]
            if (!(name in low) || ratio < low[name]) low[name] = ratio
            if (!(name in high) || ratio > high[name]) high[name] = ratio
            total[name] += ratio
            time[name] += sum[name] / count[name]
        }
        baseTime += sum[baseline] / count[baseline]
        delete sum
        delete count
        next
    }
    { sum[$1] += $4; count[$1]++ }
    END {
        for (name in total) {
            printf "%s: %.2fx (%.2f-%.2f over %d runs), CPU time %.2f against %.2f\n", name,
                total[name] / runs, low[name], high[name], runs, time[name] / runs,
                baseTime / runs
        }
    }'
