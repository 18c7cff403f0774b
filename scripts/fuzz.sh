#!/usr/bin/env bash
# Fuzzing the game's input edges with libFuzzer: the stroke judge, the JSON reader and the
# content catalogues, the name rules and the saved-profile loader (the targets are in fuzz/).
#
# The targets need clang, and the libraries they test built by clang with the same sanitizers,
# so this script keeps a clang build of its own in build/fuzz (configured on first use, rebuilt
# incrementally after that; the first --short run spends about 1.5 minutes building on two
# cores, later ones about 20 seconds in all). Only one run of this script uses that build at a time.
#
#   scripts/fuzz.sh --short                 a short run of every target on its corpus, as a test:
#                                           silent on success, the failing run's log otherwise
#                                           (`make test` runs this through CTest)
#   scripts/fuzz.sh [--time S] [TARGET...]  a longer run: S seconds for each named target (all of
#                                           them by default; S defaults to 600); new inputs are kept
#                                           in build/fuzz/fuzz/corpus/TARGET, crashes written to
#                                           build/fuzz/fuzz/artifacts/
#   scripts/fuzz.sh --merge [TARGET...]     folds the inputs a longer run found into the
#                                           repository's corpus, keeping only those that add coverage
#   scripts/fuzz.sh --list                  the target names
#
# A crash file is replayed with: build/fuzz/fuzz/fuzz_TARGET <file>
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
TARGETS=(stroke_matcher json_reader catalogues name_rules profile_loader)
# The longest input of each target, as in fuzz/CMakeLists.txt.
declare -A MAX_LEN=([stroke_matcher]=4096 [json_reader]=8192 [catalogues]=8192 [name_rules]=4096
                    [profile_loader]=32768)
JOBS="${JOBS:-2}"

mode=long
seconds=600
chosen=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --short) mode=short ;;
        --merge) mode=merge ;;
        --list) printf '%s\n' "${TARGETS[@]}"; exit 0 ;;
        --time)
            [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: --time needs a number of seconds" >&2; exit 2; }
            seconds="$2"; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        -*) echo "fuzz.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
        *)
            [[ " ${TARGETS[*]} " == *" $1 "* ]] || { echo "fuzz.sh: no fuzz target \"$1\" (see --list)" >&2; exit 2; }
            chosen+=("$1") ;;
    esac
    shift
done
[[ ${#chosen[@]} -gt 0 ]] || chosen=("${TARGETS[@]}")

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed for fuzzing and was not found" >&2; exit 1; }

mkdir -p "$BUILD"
exec 9>"$BUILD/.lock"
flock 9

log="$BUILD/last-build.log"
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    if ! CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        -DGLYPHCAST_BUILD_APP=OFF -DGLYPHCAST_BUILD_BENCH=OFF -DGLYPHCAST_BUILD_FUZZ=ON >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$BUILD/CMakeCache.txt"
        echo "fuzz.sh: configuring the clang build in $BUILD failed" >&2
        exit 1
    fi
fi
# A build configured before fuzz/ was part of the project picks it up here.
[[ -d "$BUILD/fuzz" ]] || cmake -S "$ROOT" -B "$BUILD" >"$log" 2>&1 || true
if [[ ! -d "$BUILD/fuzz" ]]; then
    echo "fuzz.sh: the build has no fuzz targets: the root CMakeLists.txt must add_subdirectory(fuzz)" >&2
    exit 1
fi
if ! cmake --build "$BUILD" -j "$JOBS" --target "${chosen[@]/#/fuzz_}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz.sh: building the fuzz targets failed" >&2
    exit 1
fi

case "$mode" in
    short)
        regex="^fuzz\\.($(IFS='|'; echo "${chosen[*]}"))\$"
        out="$BUILD/last-short-run.log"
        for t in "${chosen[@]}"; do rm -rf "$BUILD/fuzz/short-corpus/$t" && mkdir -p "$BUILD/fuzz/short-corpus/$t"; done
        if ! ctest --test-dir "$BUILD" -R "$regex" -j "$JOBS" --output-on-failure >"$out" 2>&1; then
            cat "$out" >&2
            echo "fuzz.sh: a short fuzz run failed; its input is in $BUILD/fuzz/artifacts/" >&2
            exit 1
        fi
        ;;
    long)
        status=0
        for t in "${chosen[@]}"; do
            mkdir -p "$BUILD/fuzz/corpus/$t" "$BUILD/fuzz/artifacts"
            run_log="$BUILD/fuzz/$t.log"
            echo "== $t: $seconds s (log: $run_log)"
            if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$BUILD/fuzz/fuzz_$t" \
                -max_total_time="$seconds" -max_len="${MAX_LEN[$t]}" -timeout=20 -rss_limit_mb=2048 \
                -print_final_stats=1 -artifact_prefix="$BUILD/fuzz/artifacts/$t-" \
                "$BUILD/fuzz/corpus/$t" "$ROOT/fuzz/corpus/$t" >"$run_log" 2>&1; then
                grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$run_log" || true
                echo "   corpus: $(ls "$BUILD/fuzz/corpus/$t" | wc -l) inputs of its own"
            else
                status=1
                grep -E '^(==[0-9]+==ERROR|SUMMARY|broken contract|.*runtime error|Test unit written|artifact_prefix)' \
                    "$run_log" || tail -20 "$run_log"
                echo "   FAILED: the input is in $BUILD/fuzz/artifacts/ (replay: $BUILD/fuzz/fuzz_$t <file>)"
            fi
        done
        exit $status
        ;;
    merge)
        for t in "${chosen[@]}"; do
            if [[ ! -d "$BUILD/fuzz/corpus/$t" ]]; then
                echo "$t: no longer run has been made yet"
                continue
            fi
            before=$(ls "$ROOT/fuzz/corpus/$t" | wc -l)
            "$BUILD/fuzz/fuzz_$t" -merge=1 -max_len="${MAX_LEN[$t]}" "$ROOT/fuzz/corpus/$t" "$BUILD/fuzz/corpus/$t" >/dev/null 2>&1
            echo "$t: $before -> $(ls "$ROOT/fuzz/corpus/$t" | wc -l) inputs in fuzz/corpus/$t"
        done
        ;;
esac
