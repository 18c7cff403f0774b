#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer: configures the
# `asan` preset (build/asan), builds everything and runs CTest there. That build also holds a
# soak of 500 duels by the runner on a real profile, which fails on any leak or sanitizer report.
# Silent on success; on failure prints what failed and exits non-zero.
#
# The fuzz tests are left out here: they run their own clang build, already under both
# sanitizers, in `make test` (scripts/fuzz.sh --short).
#
#   scripts/test-sanitizers.sh [CTEST_ARGS...]   e.g. -R GameCrash to run some tests only
#   JOBS=N                                        parallel build and test jobs (default: cores)
#   GLYPHCAST_ASAN_BUILD=DIR                      another build folder than build/asan
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${GLYPHCAST_ASAN_BUILD:-$ROOT/build/asan}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$BUILD"
log="$BUILD/sanitizers.log"

fail() {
    echo "test-sanitizers.sh: $1 (full log: $log)" >&2
    exit 1
}

cd "$ROOT"
if ! cmake --preset asan -B "$BUILD" >"$log" 2>&1; then
    cat "$log" >&2
    fail "configuring the asan preset failed"
fi
if ! cmake --build "$BUILD" -j "$JOBS" >"$log" 2>&1; then
    grep -E 'error|Error' -A5 "$log" | head -60 >&2
    fail "the sanitizer build failed"
fi

# A sanitizer report ends the test with an error; leaks are looked for at every exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
if ! ctest --test-dir "$BUILD" -j "$JOBS" -LE fuzz --output-on-failure --timeout 1800 "$@" >"$log" 2>&1; then
    sed -n '/tests passed/,$p' "$log" >&2
    grep -E -B2 -A40 '(ERROR: (Address|Leak)Sanitizer|runtime error:|\*\*\*Failed|\*\*\*Exception|Timeout)' "$log" | head -200 >&2
    fail "tests failed under the sanitizers"
fi
