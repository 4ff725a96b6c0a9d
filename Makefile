# The two set-up commands: `make play` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)
ARGS ?=

.PHONY: play test test-sanitize deps build-release build-test build-sanitize bench check-content clean web web-deps test-web serve-web

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build build/release -j $(JOBS) --target sidebrawl

play: build-release
	./build/release/sidebrawl $(ARGS)

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The second CI stage: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (with assertions on). Any finding aborts its test, so the stage fails.
build-sanitize: deps
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIDEBRAWL_SANITIZE=ON -DSIDEBRAWL_BENCH=OFF $(LAUNCHER)
	cmake --build build/sanitize -j $(JOBS)

test-sanitize: build-sanitize
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build build/release -j $(JOBS)
	for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

check-content: build-release
	./build/release/sidebrawl --check-content

# The browser build (WebAssembly, Debian's emscripten) in build/web/site, its test in
# headless Chromium, and a loopback server for it: `make serve-web` builds and serves.
PORT ?= 8080
web-deps: deps
	@scripts/web-install-deps

web: web-deps
	JOBS=$(JOBS) scripts/web-build

test-web: web
	scripts/web-test

serve-web: web
	node web/serve.js build/web/site $(PORT)

clean:
	rm -rf build
