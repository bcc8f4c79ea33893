# quarn — build, test, demo, benchmarks and fuzzing.
# BUILD_ROOT lets parallel checkouts keep their own build trees.
BUILD_ROOT ?= build
JOBS ?= $(shell nproc)
export JOBS
RELEASE := $(BUILD_ROOT)/release
ASAN := $(BUILD_ROOT)/asan
FUZZ := $(BUILD_ROOT)/fuzz

# Each configure names every option, so no tree keeps one from an earlier target: `make` and
# `make bench` share the release tree, and `make` must not go on building the benchmarks.
RELEASE_CMAKE := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_SANITIZE=OFF -DQUARN_FUZZ=OFF \
  -DQUARN_SIM=ON -DQUARN_TESTS=OFF
TEST_CMAKE := -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON -DQUARN_FUZZ=OFF \
  -DQUARN_SIM=ON -DQUARN_TESTS=ON -DQUARN_BENCH=OFF
FUZZ_CMAKE := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_SANITIZE=OFF -DQUARN_FUZZ=ON \
  -DQUARN_SIM=OFF -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp)))

.PHONY: all build bootstrap test test-unit test-e2e demo bench fuzz clean

all: build
	@echo "make: next, make demo shows them at work"

# Every package the targets below need, at once (`make fuzz` adds its compiler itself).
bootstrap:
	@scripts/bootstrap all
	@echo "make: every package that make, make demo, make test and make bench need is installed"

# quarn and the simulated controller, nothing else.
build:
	@scripts/bootstrap build
	@scripts/build $(RELEASE) $(RELEASE_CMAKE) -DQUARN_BENCH=OFF
	@echo "make: $(RELEASE)/quarn and $(RELEASE)/quarn-sim are ready"

# test-unit and test-e2e run one ctest label each: in-process tests, or tests that start programs.
test-unit: CTEST_ARGS := -L unit
test-e2e: CTEST_ARGS := -L e2e
# The runs under a capped address space need quarn without the sanitizers: the release one
# (only quarn is built there, whatever else that tree was configured for).
test test-unit test-e2e:
	@scripts/bootstrap test
	@scripts/build $(RELEASE) $(RELEASE_CMAKE) --target quarn
	@scripts/build $(ASAN) $(TEST_CMAKE)
	@QUARN_UNSANITIZED_BIN=$(abspath $(RELEASE))/quarn ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

demo: build
	@scripts/demo $(RELEASE)

bench:
	@scripts/bootstrap bench
	@scripts/build $(RELEASE) $(RELEASE_CMAKE) -DQUARN_BENCH=ON
	@scripts/bench $(RELEASE)

fuzz:
	@scripts/bootstrap fuzz
	@CXX=clang++-16 scripts/build $(FUZZ) $(FUZZ_CMAKE) $(addprefix --target ,$(FUZZ_TARGETS))
	@scripts/fuzz $(FUZZ)

clean:
	rm -rf $(BUILD_ROOT)
