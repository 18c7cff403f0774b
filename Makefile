# The two commands of the quick start. Each installs what is missing, configures and builds.
PRESET ?= release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps configure build bench format

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game itself: tests, benchmarks and fuzzers wait for `make test`.
play: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target glyphcast
	@build/$(PRESET)/src/app/glyphcast $(ARGS)

# Every test of the release build (fuzzing's short runs included), then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer with a soak of the runner.
test: build
	@ctest --preset $(PRESET)
	@scripts/test-sanitizers.sh

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do $$b; done

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
