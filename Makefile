# The two commands of the README: `make run` and `make test`.
# Everything else here is what they are made of.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
PORTABLE_BUILD ?= build-portable
PROFILE_BUILD ?= build-profile
RELEASE_BUILD ?= build-pgo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
EXAMPLE    ?= examples/game.txt

CMAKE_FLAGS ?= -G Ninja
# The project's own builds treat warnings as errors; a plain cmake build does not.
OWN_FLAGS  = -DNUBARA_WERROR=ON

.PHONY: all deps build build-asan build-tsan build-fuzz test test-release test-asan test-tsan \
	test-portable test-fuzz test-example profile release run fuzz bench golden format \
	format-check clean

all: build

deps:
	@./scripts/install-deps

# Configured again when this file changes, so a build folder made before an
# option was added gets it too. The stamp is this file's own: cmake rewrites
# build.ninja each time it checks itself, which would hide a change here.
# The profile is named empty: a build folder that an older Makefile made
# compiled by a profile keeps no profile in its cache.
$(BUILD)/.configured: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_STATIC_CXX_RUNTIME=ON -DNUBARA_PROFILE_USE=
	@touch $@

# The everyday build: plain -O2, an edit compiles only what it touches.
build: deps $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)

# A release: the core and nubara-report compiled by a profile of
# nubara-report at work. An instrumented build of them runs generated games
# first (scripts/make-profile, again whenever that build changed, into a
# clean profile); every object compiled by the profile depends on it, so a
# profile made again compiles all of them again. See docs/performance.md
# for what it buys.
PROFILE = $(abspath $(PROFILE_BUILD))/profile

$(PROFILE_BUILD)/.configured: Makefile
	cmake -S . -B $(PROFILE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_STATIC_CXX_RUNTIME=ON -DNUBARA_APP=OFF -DNUBARA_TESTS=OFF \
	  -DNUBARA_PROFILE_GENERATE=$(PROFILE)
	@touch $@

profile: deps $(PROFILE_BUILD)/.configured
	cmake --build $(PROFILE_BUILD) -j $(JOBS) --target nubara-report make-season
	./scripts/make-profile $(PROFILE_BUILD) $(PROFILE)

$(RELEASE_BUILD)/.configured: Makefile
	cmake -S . -B $(RELEASE_BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_STATIC_CXX_RUNTIME=ON -DNUBARA_PROFILE_USE=$(PROFILE)
	@touch $@

release: profile $(RELEASE_BUILD)/.configured
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/.configured: Makefile
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DNUBARA_SANITIZE=ON -DNUBARA_BENCH=OFF
	@touch $@

build-asan: deps $(ASAN_BUILD)/.configured
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test: the format check, the example game's own check, the plain
# build (the golden files among its tests), the sanitizer build, the batch
# under ThreadSanitizer, the core without its SSE2 code, and a short fuzz run
# over the committed corpus.
test: format-check test-example test-release test-asan test-tsan test-portable test-fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=0:halt_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The batch's tests under ThreadSanitizer: only the core, nubara-report's
# library and the batch's own test program are built.
$(TSAN_BUILD)/.configured: Makefile
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_SANITIZE_THREAD=ON -DNUBARA_APP=OFF -DNUBARA_BENCH=OFF
	@touch $@

build-tsan: deps $(TSAN_BUILD)/.configured
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target batch_tests

test-tsan: build-tsan
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L batch

# The example game checked by its own reader, apart from the program's, and
# saved again by every nubara-report built under build*/ here.
test-example: build
	python3 scripts/make-example-game.py --check

# The golden files under tests/data/golden written again from the plain
# build's nubara-report; `make test` fails while they differ from it.
golden: build
	./scripts/update-golden $(BUILD)

# The core as a machine without SSE2 builds it: the portable code beside the
# vector code must give the same results, and only this build runs them.
$(PORTABLE_BUILD)/.configured: Makefile
	cmake -S . -B $(PORTABLE_BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS=-U__SSE2__ -DNUBARA_APP=OFF -DNUBARA_BENCH=OFF
	@touch $@

test-portable: deps $(PORTABLE_BUILD)/.configured
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	cd $(PORTABLE_BUILD) && ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/build.ninja:
	cmake -S fuzz -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++-14

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-fuzz: build-fuzz
	./fuzz/run-fuzzers $(FUZZ_BUILD) smoke

fuzz: build-fuzz
	./fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	./scripts/run-benchmarks $(BUILD)

run: build
	./scripts/run-app $(BUILD) $(EXAMPLE)

SOURCES = find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0

format:
	$(SOURCES) | xargs -0 clang-format -i

# The tree stays as .clang-format says; `make format` mends it.
format-check: deps
	$(SOURCES) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(PORTABLE_BUILD) $(FUZZ_BUILD) $(PROFILE_BUILD) \
	  $(RELEASE_BUILD)
