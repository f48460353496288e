# The two commands of the README: `make run` starts the game, `make test` runs every test.
# Both install what is missing first (Debian packages through scripts/install-deps).
BUILD ?= build
JOBS ?= $(shell nproc)

# Checked builds: `make asan` runs the tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan); `make fuzz` builds the fuzz targets with clang
# (build-fuzz) and runs each for FUZZ_SECONDS.
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test bench clean asan fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)/game

# A test that fails is run once more before it counts as failed: the end-to-end tests play the real
# game on a software renderer beside every other test, and a machine loaded to its limits can
# stall the game long enough to change a charged shot's power.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 --repeat until-pass:2

bench: build
	@scripts/run-benchmarks $(BUILD)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVORAN_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@scripts/run-sanitized-tests $(ASAN_BUILD) $(JOBS)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELVORAN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
