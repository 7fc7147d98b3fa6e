#!/usr/bin/env bash
# The start-up to the main window, timed as a whole command. A program folder is laid out as the run
# script lays it out and installed as after a user's first installation (orv_startup_folder); then, on
# a virtual screen, the program started in the benchmark's mode (it ends once the main window is on the
# screen) and the baseline (orv_startup_baseline: the same database opened, an empty window shown) run
# in turn, after a warm-up, and the medians of their wall times and the ratio of the two are printed.
# Usage: bench/startup/startup.sh [--quick] [BUILD]
#   BUILD    the build folder (default build/); configure it Release for figures worth quoting
#   --quick  one run of each, no warm-up: only that both still reach their window
# ORV_BENCH_RUNS sets the runs of each (default 20); ORV_BENCH_QPA=offscreen runs without a screen.
set -euo pipefail
export QT_QPA_PLATFORM=${ORV_BENCH_QPA:-xcb}
if [ "$QT_QPA_PLATFORM" = xcb ] && [ -z "${ORV_BENCH_SCREEN:-}" ]; then
    # Everything on one virtual screen, started once.
    exec env ORV_BENCH_SCREEN=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
cd "$(dirname "$0")/../.."
quick=0
if [ "${1:-}" = --quick ]; then
    quick=1
    shift
fi
build=$(cd "${1:-build}" && pwd)
runs=${ORV_BENCH_RUNS:-20}
warmup=3
if [ "$quick" = 1 ]; then
    runs=1
    warmup=0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
folder="$work/programma"
bash tools/layout.sh "$build" "$folder"
cp -f resources/sample/registro/* "$folder/"
for pair in Tipo=StandAlone Versione=SERVER Database=ORVANTESKAL.db NFileDB=ORVANTESKAL.db \
    NREG=http://127.0.0.1:9/cgi-bin/fp/nreg; do
    sed -i "s|^${pair%%=*}=[^\r]*|${pair}|" "$folder/ORVANTESKAL.INI"
done
"$build/bench/startup/orv_startup_folder" "$folder"

# Both in turn, A B A B ..., so a drift of the machine's speed touches both alike.
baseline="$build/bench/startup/orv_startup_baseline"
cd "$folder"
times_program=()
times_baseline=()
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }
for ((i = 0; i < warmup + runs; i++)); do
    start=$EPOCHREALTIME
    ORV_MISURA_AVVIO=1 ./orvanteskal
    end=$EPOCHREALTIME
    ((i < warmup)) || times_program+=("$(elapsed "$start" "$end")")
    start=$EPOCHREALTIME
    "$baseline"
    end=$EPOCHREALTIME
    ((i < warmup)) || times_baseline+=("$(elapsed "$start" "$end")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
program_median=$(median "${times_program[@]}")
baseline_median=$(median "${times_baseline[@]}")
echo "runs of each:          $runs (after $warmup of warm-up), screen: $QT_QPA_PLATFORM"
echo "main window (median):  $program_median s"
echo "baseline (median):     $baseline_median s"
awk -v p="$program_median" -v b="$baseline_median" 'BEGIN { printf "ratio:                 %.2f\n", p / b }'
