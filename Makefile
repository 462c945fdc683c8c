# The commands people type. Everything is built with CMake under build/:
#   build/native  the native Linux program (GTK 3) and all code that needs no Windows, with its tests
#   build/win32   the product: 32-bit penplot.exe
#   build/win64   the same source as a 64-bit program; its tests run under Wine
BUILD := build
JOBS := $(shell nproc)
# Every file of a release is stamped with the time of the last commit.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
HOST_TOOLS := $(abspath $(BUILD)/native/tools)

.PHONY: all deps native native-asan win32 win64 web web-suite package check test run run-windows run-web native-program bench fuzz screenshot clean \
  check-rows check-reproducible release test-debian12 test-debian13

all: native win32 win64 web

deps:
	@./cmake/install-deps.sh $(DEPS)

native: deps
	@cmake -S . -B $(BUILD)/native -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/native -j$(JOBS) $(NATIVE_TARGETS)

win32 win64: native
	@cmake -S . -B $(BUILD)/$@ -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(if $(filter win32,$@),i686,x86_64).cmake \
	  -DPENPLOT_HOST_TOOLS=$(HOST_TOOLS) >/dev/null
	@cmake --build $(BUILD)/$@ -j$(JOBS) $(WINDOWS_TARGETS)

# The page: build/web (index.html, penplot.js, penplot.wasm and the page's
# own files) and the same with the fault seam in build/web-faults, by Debian's
# Emscripten, whose tools run on this machine's node with Debian's node
# modules, and the page writer, a host tool of the native build. No browser.
web:
	@./cmake/install-deps.sh web
	@cmake -S . -B $(BUILD)/native -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/native -j$(JOBS) --target write_page
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD)/wasm -DCMAKE_BUILD_TYPE=Release \
	  -DPENPLOT_HOST_TOOLS=$(HOST_TOOLS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(BUILD)/wasm -j$(JOBS) --target penplot_page penplot_faults_page

# The shared form-loading suite as a page (build/web-suite), for the tests.
web-suite: web deps
	@NODE_PATH=/usr/share/nodejs cmake --build $(BUILD)/wasm -j$(JOBS) --target form_loading_page

# The native tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
native-asan: deps
	@cmake -S . -B $(BUILD)/native-asan -DCMAKE_BUILD_TYPE=Debug -DPENPLOT_TEST_PREFIX=asan \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  >/dev/null
	@cmake --build $(BUILD)/native-asan -j$(JOBS) $(ASAN_TARGETS)

# build/penplot_<version>_amd64.deb (CPack), build/penplot-<version>-windows.zip
# and the installer build/penplot-<version>.msi.
package: all
	@cmake --build $(BUILD)/native --target package windows_zip windows_msi

# The release files alone, with nothing else built: the three packages and
# the page (build/web), from the same commands as above.
release: NATIVE_TARGETS = --target penplot package_files
release: WINDOWS_TARGETS = --target penplot
release: native win32 win64 web
	@cd $(BUILD)/native && cpack --config CPackConfig.cmake >/dev/null
	@cmake --build $(BUILD)/native --target windows_zip windows_msi

# Builds the release files twice from the last commit, in two folders, at two
# times, under another umask, time zone and locale, and compares them.
check-reproducible: deps
	@tools/check-reproducible.sh

# The quick loop while changing the code: the core's tests and the shared
# suites on the offscreen platform, natively and under the sanitizers; no
# Wine, emulation, display or browser. Only their packages are installed and
# only their programs built.
check: DEPS = check
check: NATIVE_TARGETS = --target quick_tests
check: ASAN_TARGETS = --target quick_tests
check: native native-asan
	@tests/run-check.sh

test: all native-asan package web-suite
	@tests/run-check.sh
	@tests/run-all.sh -LE quick

# `make test` from a fresh clone of the last commit in a fresh root of Debian
# 12 or 13, made by mmdebstrap from the archive this machine uses; the root
# (about 13 GB) is removed afterwards (tools/test-release.sh).
test-debian12 test-debian13:
	@./cmake/install-deps.sh release-root
	@tools/test-release.sh $(if $(filter test-debian12,$@),bookworm,trixie) run test

fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DPENPLOT_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j$(JOBS) --target form_definition_fuzz
	@fuzz/run.sh

# The program against its baselines, as a Markdown table; takes minutes.
bench: all
	@bench/run-bench.sh
	@bench/run-native-bench.sh
	@bench/run-web-bench.sh

# The curve's portable rows against the x87 unit for every size up to 4096 ×
# 4096, on two cores; takes several minutes. Not part of `make test`.
check-rows: native
	@tools/check-rows.sh
	@tools/check-rows.sh --exact-rows

# The native program, built with only what it needs.
native-program:
	@./cmake/install-deps.sh run
	@cmake -S . -B $(BUILD)/native -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/native -j$(JOBS) --target penplot close_window

run: native-program
	@tools/run-program.sh

run-windows: native win64
	@tools/run-program.sh --windows

run-web: web
	@./cmake/install-deps.sh web-show
	@tools/run-web.sh

screenshot: native win64
	@tools/screenshot-windows.sh $(abspath docs/screenshot.png)

clean:
	rm -rf $(BUILD)
