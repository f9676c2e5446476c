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
    # Columns: name, iterations, real time, CPU time, time unit.
    BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }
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
    # A benchmark that times itself (manual time) or asks for wall time reports what it
    # measures in the real-time column; the CPU time of a manual-time one is only the harness.
    {
        measured = ($1 ~ /\/(manual|real)_time"$/) ? $3 : $4
        sum[$1] += measured * scale[$5]
        count[$1]++
    }
    END {
        for (name in total) {
            printf "%s: %.2fx (%.2f-%.2f over %d runs), %.2f ns against %.2f ns\n", name,
                total[name] / runs, low[name], high[name], runs, time[name] / runs,
                baseTime / runs
        }
    }'
