# The commands people type. Everything is built with CMake under build/:
#   build/native  Linux build of all code that needs no Windows, with its tests
#   build/win32   the product: 32-bit penplot.exe
#   build/win64   the same source as a 64-bit program; its tests run under Wine
BUILD := build
JOBS := $(shell nproc)
HOST_TOOLS := $(abspath $(BUILD)/native/tools)

.PHONY: all deps native win32 win64 test run bench fuzz screenshot clean

all: native win32 win64

deps:
	@./cmake/install-deps.sh

native: deps
	@cmake -S . -B $(BUILD)/native -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/native -j$(JOBS)

win32 win64: native
	@cmake -S . -B $(BUILD)/$@ -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(if $(filter win32,$@),i686,x86_64).cmake \
	  -DPENPLOT_HOST_TOOLS=$(HOST_TOOLS) >/dev/null
	@cmake --build $(BUILD)/$@ -j$(JOBS)

test: all
	@tests/run-all.sh

run: native win64
	@tests/run-program.sh

clean:
	rm -rf $(BUILD)
