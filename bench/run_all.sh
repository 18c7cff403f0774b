#!/usr/bin/env bash
# Runs every benchmark of the game in one go (the figures of docs/performance.md) and records
# the machine they ran on. Usage: bench/run_all.sh [build-dir] [output-dir]
#   build-dir   a release build with the benchmarks (default: build/release, built if missing)
#   output-dir  where the reports go (default: <build-dir>/bench-results)
# Each benchmark writes <name>.txt (the console table) and <name>.json. The whole-game ones
# repeat 5 times and report the median, since a shared machine's speed drifts from run to run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
out="${2:-$build/bench-results}"

if [[ ! -x "$build/bench/bench_game" ]]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLYPHCAST_BUILD_APP=OFF
  cmake --build "$build" -j2 --target bench_game bench_memory bench_tween bench_stroke bench_profile
fi
mkdir -p "$out"

{
  echo "date: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
  echo "nproc: $(nproc)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo "memory: $(grep MemTotal /proc/meminfo | awk '{printf "%.1f GiB", $2 / 1048576}')"
  echo "kernel: $(uname -r)"
  echo "compiler: $(c++ --version | head -1)"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$out/machine.txt"

run() {
  local name="$1"
  shift
  echo "== $name"
  "$build/bench/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" | tee "$out/$name.txt"
}

run bench_game --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
run bench_memory
run bench_tween
run bench_stroke
run bench_profile
# Drawing needs a build with the front end; OpenGL is skipped where there is none.
if [[ -x "$build/bench/bench_draw" ]]; then SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" run bench_draw; fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$out/machine.txt"
