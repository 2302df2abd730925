# make run    - install what is missing, build, open the window
# make test   - install what is missing, build, run every test
# make check  - build, run the unit tests (ctest -L unit), about half a minute
# make bench  - build in release mode and run the benchmarks
# make bench-compare [REV=...] - the batch tool of REV (default: the last release
#               tag) against the working tree's, side by side; names the sets slower by 3%
# make screenshot - pictures of the window in doc/screenshots/, at start and after 360
# make format - reformat the C++ sources by .clang-format
# make package - build the Debian package factorizer_VERSION_ARCH.deb in $(BUILD)
# make fuzz   - build the fuzz targets with clang and run each FUZZ_SECONDS
# make soak   - click the window SOAK_CLICKS times on random texts (offscreen)
# make windows - cross-build factorizer.exe and factorizer-cli.exe in $(WINDOWS_BUILD)
# make test-windows - the Windows build's tests, run under Wine
# make windows-package - the Windows zip and installer in $(WINDOWS_BUILD), checked under Wine
# make screenshot-windows - pictures of the window under Wine in doc/screenshots/, at 96 and 120 dpi
# Each build has a configure preset of the same name in CMakePresets.json
# (default, bench, fuzz, windows); the targets below use them, in the folders
# BUILD, build-bench, FUZZ_BUILD and WINDOWS_BUILD.
BUILD ?= build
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

.PHONY: all deps configure build test check run screenshot package bench fuzz-build fuzz fuzz-short soak \
	bench-compare format format-check clean windows-deps windows-configure windows test-windows windows-package screenshot-windows

all: build

deps:
	@tools/ensure-packages.sh tools/packages.txt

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

run: build
	@if [ -x $(BUILD)/app/factorizer ]; then $(BUILD)/app/factorizer; \
	else $(BUILD)/cli/factorizer-cli --help; fi

package: build
	@cd $(BUILD) && cpack -G DEB

bench: deps
	@cmake --preset bench $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bench/run.sh build-bench

REV ?=
bench-compare: deps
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
	@tools/ensure-packages.sh tools/packages-windows.txt

windows-configure: windows-deps
	@qt=$$(tools/windows-qt.sh $(WINDOWS_BUILD) $(WINDOWS_SDK) $(WINDOWS_QT)) && \
	cmake --preset windows -B $(WINDOWS_BUILD) -DFACTORIZER_WINDOWS_QT="$$qt" $(WINDOWS_CMAKE_FLAGS) >/dev/null

windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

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
	@rm -f $(WINDOWS_BUILD)/factorizer-*-win64.zip $(WINDOWS_BUILD)/factorizer-*-win64-setup.exe
	@cd $(WINDOWS_BUILD) && cpack
	@rm -rf $(WINDOWS_BUILD)/wine-package
	@tools/wine-run.sh --prefix=$(WINDOWS_BUILD)/wine-package --session \
	  tests/app/check_windows_package.sh $(WINDOWS_BUILD)/factorizer-*-win64.zip \
	  $(WINDOWS_BUILD)/factorizer-*-win64-setup.exe
	@rm -rf $(WINDOWS_BUILD)/wine-package $(WINDOWS_BUILD)/wine-package.lock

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
