# The two set-up commands: `make play` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)
ARGS ?=

.PHONY: play test deps build-release build-test bench check-content clean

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

bench: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build build/release -j $(JOBS)
	for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

check-content: build-release
	./build/release/sidebrawl --check-content

clean:
	rm -rf build
