# The two commands of the quick start. Each installs what is missing, configures and builds.
PRESET ?= release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps web-deps configure build bench bench-instructions format web web-serve web-test

deps:
	@scripts/install-deps.sh

web-deps:
	@scripts/install-deps.sh --web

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
	@$(MAKE) --no-print-directory web-test

# The game for phone browsers: build/web/site/ (the C libraries are built once into a cache).
web: web-deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS) --target glyphcast_site

# Serves build/web/site/ on the local network and prints the address to open on a phone.
web-serve: web
	@scripts/web-serve.sh

# The wasm test executables under Node, then the game played by touch in chromium.
web-test: build web
	@cmake --build --preset web -j $(JOBS)
	@ctest --preset web
	@scripts/web-test.sh

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do $$b; done

# Instructions per tween step and per runner frame under callgrind (where valgrind is installed).
bench-instructions: build
	@scripts/bench-instructions.sh build/$(PRESET)

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
