# Short names for the CMake presets. Each target installs the Debian packages that it lacks.

MAKEFLAGS += --no-print-directory
.NOTPARALLEL:
.PHONY: run native windows test test-native test-asan test-tsan test-windows dist art figures fuzz soak bench survey \
        lint format clean

export JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 300
SOAK_SECONDS ?= 600

native windows: %: configure-%
	@scripts/build.sh $* kelvanor-host

run: configure-windows
	@scripts/setup.sh wine
	@scripts/build.sh windows kelvanor-host kelvanor-demo-music
	@scripts/run.sh

test: test-native test-asan test-tsan test-windows

test-native test-asan test-tsan: test-%: configure-%
	@scripts/build.sh $* tests
	@scripts/test.sh $*

test-windows: configure-windows
	@scripts/setup.sh wine
	@scripts/build.sh windows tests
	@scripts/wine.sh --session scripts/test.sh windows

dist: configure-windows
	@scripts/setup.sh wine dist
	@scripts/build.sh windows kelvanor-host kelvanor-demo-music
	@scripts/dist.sh

art:
	@scripts/setup.sh art
	@/usr/bin/python3 -B -m resources.art

figures: configure-native
	@scripts/setup.sh art
	@scripts/build.sh native kelvanor-host kelvanor-editor-pictures
	@scripts/quietly.sh build/native/kelvanor-editor-pictures
	@/usr/bin/python3 -B -m figures build/native/kelvanor-host

fuzz: configure-fuzz
	@scripts/build.sh fuzz fuzzers
	@scripts/fuzz.sh $(FUZZ_SECONDS)

soak: configure-native
	@scripts/build.sh native kelvanor-soak
	@SOAK_SECONDS=$(SOAK_SECONDS) build/native/kelvanor-soak --gtest_brief=1

bench: configure-native
	@scripts/build.sh native kelvanor-bench
	@build/native/kelvanor-bench

survey: configure-native
	@scripts/build.sh native kelvanor-survey
	@build/native/kelvanor-survey

lint:
	@scripts/setup.sh native windows lint
	@scripts/cross-deps.sh
	@scripts/lint.sh

format:
	@scripts/setup.sh lint
	@git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | xargs clang-format-14 -i

clean:
	rm -rf build

configure-windows:
	@scripts/setup.sh windows
	@scripts/cross-deps.sh
	@scripts/quietly.sh cmake --preset windows

configure-fuzz:
	@scripts/setup.sh native fuzz
	@scripts/quietly.sh cmake --preset fuzz

configure-%:
	@scripts/setup.sh native
	@scripts/quietly.sh cmake --preset $*
