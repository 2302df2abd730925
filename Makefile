# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# make run    - install what building and running needs, build the programs, open the window
# make test   - install what the tests need too, build, run every test
# make check  - build, run the unit tests (ctest -L unit)
# make bench  - build in release mode and run the benchmarks
# make bench-compare [REV=...] - the batch tool of REV (default: the last release
#               tag) against the working tree's, side by side; names the sets slower by 3%
# make screenshot - pictures of the window in doc/screenshots/, at start and after 360
# make format - reformat the C++ sources by .clang-format
# make package - build the Debian package factorizer_VERSION_ARCH.deb in $(BUILD)
# make dist   - the source archive factorizer-VERSION.tar.gz of the last commit in $(BUILD)
# make distcheck - make dist, then build and check the archive alone
# make reproducible - build the package twice and compare the two
# make fuzz   - build the fuzz targets with clang and run each FUZZ_SECONDS
# make soak   - click the window SOAK_CLICKS times on random texts (offscreen)
# make windows - cross-build factorizer.exe and factorizer-cli.exe in $(WINDOWS_BUILD)
# make test-windows - the Windows build's tests, run under Wine
# make windows-package - the Windows zip and installer in $(WINDOWS_BUILD), checked under Wine
# make windows-reproducible - two builds of the last commit give the same zip and installer
# make screenshot-windows - pictures of the window under Wine in doc/screenshots/, at 96 and 120 dpi
# Each build has a configure preset of the same name in CMakePresets.json
# (default, bench, fuzz, windows); the targets below use them, in the folders
# BUILD, build-bench, FUZZ_BUILD and WINDOWS_BUILD.
# The Debian packages each target installs when they are missing: building
# and running takes tools/packages-run.txt, and the others add theirs to it.
BUILD ?= build
# The version, as project() in CMakeLists.txt sets it, for the names of
# what make dist and make package write.
VERSION := $(shell sed -n 's/^project.factorizer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# What the builds write in place of the time of the build: the time of the
# last commit, so that the same commit gives the same package
# (tools/source-date-epoch.sh).
export SOURCE_DATE_EPOCH := $(shell tools/source-date-epoch.sh)
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_SHORT_SECONDS ?= 30
SOAK_CLICKS ?= 100000
# The Windows cross-build: the Qt SDK for MinGW-w64 in WINDOWS_SDK_DIR is
# unpacked into WINDOWS_BUILD; WINDOWS_QT names a Qt for Windows of one's own.
WINDOWS_BUILD ?= build-windows
WINDOWS_SDK_DIR ?= ../shared/windows
WINDOWS_SDK ?= $(WINDOWS_SDK_DIR)/qt6-mingw-6.4.2.tar.xz
WINDOWS_QT ?=
WINDOWS_CMAKE_FLAGS ?=
WINE_RUN = tools/wine-run.sh --prefix=$(WINDOWS_BUILD)/wine-prefix
RUN_PACKAGES = tools/packages-run.txt
PACKAGE_PACKAGES = $(RUN_PACKAGES) tools/packages-package.txt
TEST_PACKAGES = $(PACKAGE_PACKAGES) tools/packages.txt
BENCH_PACKAGES = $(RUN_PACKAGES) tools/packages-bench.txt
WINDOWS_PACKAGES = $(RUN_PACKAGES) tools/packages-windows.txt

.PHONY: all deps run-deps package-deps bench-deps configure build programs test check run screenshot \
	package dist distcheck reproducible bench bench-compare fuzz-build fuzz fuzz-short soak \
	format format-check clean windows-deps windows-configure windows test-windows windows-package \
	windows-reproducible screenshot-windows

all: build

deps:
	@tools/ensure-packages.sh $(TEST_PACKAGES)

run-deps:
	@tools/ensure-packages.sh $(RUN_PACKAGES)

package-deps:
	@tools/ensure-packages.sh $(PACKAGE_PACKAGES)

bench-deps:
	@tools/ensure-packages.sh $(BENCH_PACKAGES)

configure: deps
	@cmake --preset default -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The short fuzzing runs beside the tests, on processors of its own: its
# three fuzzers run for a fixed time, and the tests take less than that.
test: format-check build fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SHORT_SECONDS) >$(FUZZ_BUILD)/fuzz-short.log 2>&1 & fuzz=$$!; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)); tests=$$?; \
	wait $$fuzz; fuzzed=$$?; cat $(FUZZ_BUILD)/fuzz-short.log; \
	[ $$tests -eq 0 ] && [ $$fuzzed -eq 0 ]

# The unit tests alone, as the test preset quick runs them.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# The programs alone, for make run and make package: a build folder that
# this configures itself leaves the tests out, so that it needs only what
# building and running needs; one that make test configured is kept as it is.
programs: run-deps
	@[ -f $(BUILD)/CMakeCache.txt ] || \
	  cmake --preset default -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	@if [ -x $(BUILD)/app/factorizer ]; then $(BUILD)/app/factorizer; \
	else $(BUILD)/cli/factorizer-cli --help; fi

package: package-deps programs
	@cd $(BUILD) && cpack -G DEB
	@tools/sha256sums.sh $(BUILD)/factorizer_$(VERSION)_*.deb

# The source archive of the last commit, as git archive writes it, with the
# commit's time on every file and no name or time in its gzip header.
dist:
	@git diff --quiet HEAD || echo "make dist: changes not committed are not in the archive" >&2
	@mkdir -p $(BUILD)
	@git -c tar.umask=0022 archive --format=tar --prefix=factorizer-$(VERSION)/ HEAD | gzip -9n >$(BUILD)/factorizer-$(VERSION).tar.gz
	@tools/sha256sums.sh $(BUILD)/factorizer-$(VERSION).tar.gz
	@echo $(BUILD)/factorizer-$(VERSION).tar.gz

# The archive matches its SHA256SUMS line and, alone, unpacked afresh,
# builds and passes make check.
distcheck: dist
	@cd $(BUILD) && sha256sum --check --ignore-missing --quiet SHA256SUMS
	@tools/check-dist.sh $(BUILD)/factorizer-$(VERSION).tar.gz

# The last commit built twice, in two folders and at two times, gives the
# same Debian package byte for byte.
reproducible:
	@tools/check-reproducible.sh

bench: bench-deps
	@cmake --preset bench $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bench/run.sh build-bench

REV ?=
bench-compare: bench-deps
	@bench/compare.sh $(REV)

# The fuzz targets are a build of their own (preset fuzz), as libFuzzer needs
# clang.  (A fuzz build configured from fuzz/ alone, as before the preset,
# is made afresh.)
fuzz-build: deps
	@if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/fuzz$$' $(FUZZ_BUILD)/CMakeCache.txt; then \
	  rm -rf $(FUZZ_BUILD); fi
	@cmake --preset fuzz -B $(FUZZ_BUILD) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-short: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SHORT_SECONDS)

# Taken from the window's own widgets on the offscreen platform: laid out
# for that platform's 96 pixels per inch, and as designed at 120.
screenshot: configure
	@cmake --build $(BUILD) -j $(JOBS) --target form1_screenshots
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ui/form1_screenshots doc/screenshots
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ui/form1_screenshots doc/screenshots 120

# make test clicks 10000 times; this is the longer session.
soak: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/soak/window_soak $(SOAK_CLICKS)

windows-deps:
	@tools/ensure-packages.sh $(WINDOWS_PACKAGES)

windows-configure: windows-deps
	@qt=$$(tools/windows-qt.sh $(WINDOWS_BUILD) $(WINDOWS_SDK) $(WINDOWS_QT)) && \
	cmake --preset windows -B $(WINDOWS_BUILD) -DFACTORIZER_WINDOWS_QT="$$qt" \
	  -DFACTORIZER_WINDOWS_QT_RECIPE="$(if $(WINDOWS_QT),,$(abspath $(WINDOWS_SDK_DIR))/build-sdk.sh)" \
	  $(WINDOWS_CMAKE_FLAGS) >/dev/null

# SOURCE_DATE_EPOCH, the time of the last commit unless set: Qt's rcc
# stores it as the time of each file in the programs' resources, in place of
# the time of its checkout (doc/windows.md, Reproducible packages).
windows: windows-configure
	@epoch=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct 2>/dev/null)}; \
	if [ -n "$$epoch" ]; then export SOURCE_DATE_EPOCH=$$epoch; fi; \
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Under Wine, on an X display of their own, with one Wine server for all.
# Now and then, with many programs starting at once, Wine fails to start one
# (it ends at once, before its first line of output); a test that fails runs
# once more, so that such a start does not fail the run.  The same tests run
# on Linux without a second chance, under the sanitizers and memcheck too.
test-windows: windows
	@$(WINE_RUN) --session ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) \
	  --repeat until-pass:2

# The zip and the installer, checked under Wine in a prefix of their own,
# made afresh: what the installer leaves in it is part of the check.  The
# prefix (700 MB) is kept only when the check fails.
windows-package: windows
	@rm -f $(WINDOWS_BUILD)/factorizer-*-win64.zip $(WINDOWS_BUILD)/factorizer-*-win64-setup.exe \
	  $(WINDOWS_BUILD)/SHA256SUMS
	@cd $(WINDOWS_BUILD) && cpack && \
	  sha256sum factorizer-*-win64.zip factorizer-*-win64-setup.exe >SHA256SUMS
	@rm -rf $(WINDOWS_BUILD)/wine-package
	@tools/wine-run.sh --prefix=$(WINDOWS_BUILD)/wine-package --session \
	  tests/app/check_windows_package.sh $(WINDOWS_BUILD)/factorizer-*-win64.zip \
	  $(WINDOWS_BUILD)/factorizer-*-win64-setup.exe $(WINDOWS_BUILD)/tests/windows/window_texts.exe \
	  "$$(sed -n 's/^FACTORIZER_WINDOWS_QT:PATH=//p' $(WINDOWS_BUILD)/CMakeCache.txt)"
	@rm -rf $(WINDOWS_BUILD)/wine-package $(WINDOWS_BUILD)/wine-package.lock

# Two builds of the last commit, in other folders, without the tests.
windows-reproducible: windows-deps
	@JOBS=$(JOBS) WINDOWS_SDK_DIR=$(WINDOWS_SDK_DIR) tools/check-windows-reproducible.sh

# The program as the zip holds it, under Wine at 96 and 120 pixels per inch.
screenshot-windows: windows
	@rm -rf $(WINDOWS_BUILD)/portable
	@cmake --install $(WINDOWS_BUILD) --prefix $(WINDOWS_BUILD)/portable --strip >/dev/null
	@tools/wine-run.sh --prefix=$(WINDOWS_BUILD)/wine-screenshots --session \
	  tools/screenshot-windows.sh $(WINDOWS_BUILD)/portable doc/screenshots

# The C++ sources' layout (.clang-format): format rewrites them, format-check
# lists the files that are not formatted and fails when there is one.
format: deps
	@tools/format.sh

format-check: deps
	@tools/format.sh --check

clean:
	rm -rf $(BUILD) build-bench $(FUZZ_BUILD) $(WINDOWS_BUILD)
