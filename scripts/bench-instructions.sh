#!/usr/bin/env bash
# Instructions per frame with callgrind: a measure that does not drift with the load of a
# shared machine, unlike the timed benchmarks. Usage: scripts/bench-instructions.sh [build-dir]
#   tween step     TweenManager::Step over 10,000 linear float tweens played to their end,
#                  divided by tweens x steps (bench_tween, one round)
#   runner frame   glyphcast-sim from a new profile, the difference between 60 and 20 duels
#                  divided by the difference in frames, so start-up and content loading drop out
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
if ! command -v valgrind >/dev/null; then
  echo "bench-instructions: valgrind is not installed (apt-get install valgrind); nothing measured"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

collected() { sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$1"; }

valgrind --tool=callgrind --callgrind-out-file="$work/tween.out" --collect-atstart=no \
  "--toggle-collect=engine::TweenManager::Step(float)" \
  "$build/bench/bench_tween" --benchmark_filter='BM_EngineLinear$' --benchmark_min_time=0 \
  --benchmark_format=json >"$work/tween.json" 2>"$work/tween.err"
steps=$(python3 -c "import json,sys; b=json.load(open(sys.argv[1]))['benchmarks'][0]; print(int(b['iterations']*b['steps_per_run']))" "$work/tween.json")
tween_ir=$(collected "$work/tween.err")
echo "tween step (linear): $(python3 -c "print(f'{$tween_ir / ($steps * 10000):.1f}')") instructions ($tween_ir over $steps steps of 10,000 tweens)"

frames() { sed -n 's/.*, \([0-9]*\) frames$/\1/p' "$1"; }
for duels in 20 60; do
  valgrind --tool=callgrind --callgrind-out-file="$work/sim$duels.out" \
    "$build/src/sim/glyphcast-sim" --duels "$duels" --seed 1 >"$work/sim$duels.txt" 2>"$work/sim$duels.err"
done
ir=$(( $(collected "$work/sim60.err") - $(collected "$work/sim20.err") ))
fr=$(( $(frames "$work/sim60.txt") - $(frames "$work/sim20.txt") ))
echo "runner frame: $(( ir / fr )) instructions ($ir over the $fr frames from duel 21 to duel 60, bot included)"
