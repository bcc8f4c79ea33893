# quarn — build, test, demo, benchmarks and fuzzing.
# BUILD_ROOT lets parallel checkouts keep their own build trees.
BUILD_ROOT ?= build
JOBS ?= $(shell nproc)
RELEASE := $(BUILD_ROOT)/release
ASAN := $(BUILD_ROOT)/asan
FUZZ := $(BUILD_ROOT)/fuzz
CMAKE_GEN := -G Ninja

.PHONY: all build bootstrap test test-unit test-e2e demo bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

build:
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# test-unit and test-e2e run one ctest label each: in-process tests, or tests that start programs.
test-unit: CTEST_ARGS := -L unit
test-e2e: CTEST_ARGS := -L e2e
# The runs under a capped address space need quarn without the sanitizers: the release one.
test test-unit test-e2e: bootstrap
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quarn
	@cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@QUARN_UNSANITIZED_BIN=$(abspath $(RELEASE))/quarn ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

demo: bootstrap build
	@scripts/demo $(RELEASE)

bench: bootstrap
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@scripts/bench $(RELEASE)

fuzz:
	@scripts/bootstrap --fuzz
	@CXX=clang++-16 cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUARN_TESTS=OFF -DQUARN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@scripts/fuzz $(FUZZ)

clean:
	rm -rf $(BUILD_ROOT)
