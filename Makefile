# The two commands of the README: `make run` and `make test`.
# Everything else here is what they are made of.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PORTABLE_BUILD ?= build-portable
PROFILE_BUILD ?= build-profile
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
EXAMPLE    ?= examples/game.txt

CMAKE_FLAGS ?= -G Ninja
# The project's own builds treat warnings as errors; a plain cmake build does not.
OWN_FLAGS  = -DNUBARA_WERROR=ON

.PHONY: all deps profile build build-asan test test-release test-asan test-portable test-fuzz run fuzz bench format format-check clean

all: build

deps:
	@./scripts/install-deps

# The release build's core and nubara-report are compiled by a profile of
# nubara-report at work: an instrumented build of them runs generated games
# first (scripts/make-profile). A source changed later is compiled by the
# profile made again from it; the others keep the code of the profile before.
PROFILE = $(abspath $(PROFILE_BUILD))/profile

# Configured again when this file changes, so a build folder made before an
# option was added gets it too. The stamp is this file's own: cmake rewrites
# build.ninja each time it checks itself, which would hide a change here.
$(PROFILE_BUILD)/.configured: Makefile
	cmake -S . -B $(PROFILE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_STATIC_CXX_RUNTIME=ON -DNUBARA_APP=OFF -DNUBARA_TESTS=OFF \
	  -DNUBARA_PROFILE_GENERATE=$(PROFILE)
	@touch $@

profile: deps $(PROFILE_BUILD)/.configured
	cmake --build $(PROFILE_BUILD) -j $(JOBS) --target nubara-report make-season
	./scripts/make-profile $(PROFILE_BUILD) $(PROFILE)

$(BUILD)/.configured: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBARA_STATIC_CXX_RUNTIME=ON -DNUBARA_PROFILE_USE=$(PROFILE)
	@touch $@

build: deps profile $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)

$(ASAN_BUILD)/.configured: Makefile
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) $(OWN_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DNUBARA_SANITIZE=ON -DNUBARA_BENCH=OFF
	@touch $@

build-asan: deps $(ASAN_BUILD)/.configured
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test: the format check, the release build, the sanitizer build, the
# core without its SSE2 roads, and a short fuzz run over the committed corpus.
test: format-check test-release test-asan test-portable test-fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=0:halt_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The core as a machine without SSE2 builds it: the portable roads beside the
# vector ones must give the same results, and only this build runs them.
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
	rm -rf $(BUILD) $(ASAN_BUILD) $(PORTABLE_BUILD) $(FUZZ_BUILD) $(PROFILE_BUILD)
