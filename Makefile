# The two commands a newcomer needs:
#   make run    install what is missing, build, start Besedka on its data
#   make test   install what is missing, build with sanitizers, run all tests
# and for the rest of us: make package, make bench, make fuzz, make format, and
# for Windows (cross-built with MinGW-w64, tested under wine): make test-windows.

JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 600

WINDOWS_DIR := build/windows
HOST_DIR    := build/host

.PHONY: run test package deps-build deps-test release debug bench fuzz format clean \
        deps-windows host-tools windows-tree windows windows-zip windows-installer test-windows

# On the user's own data, as the applications menu starts it.
run: deps-build release
	build/release/app/besedka --user-data

test: deps-test debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

# A .deb for Debian 12 and later, built with Debian's hardening flags.
package: deps-build
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBESEDKA_BUILD_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
	    $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
	cmake --build build/package -j $(JOBS)
	cd build/package && cpack
	@ls build/package/*.deb

deps-build:
	@scripts/install-deps.sh build

deps-test:
	@scripts/install-deps.sh test

release:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBESEDKA_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

debug:
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DBESEDKA_SANITIZE=ON \
	  -DBESEDKA_WERROR=$(WERROR) -DBESEDKA_BUILD_BENCH=ON
	cmake --build build/debug -j $(JOBS)

bench: deps-test
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBESEDKA_BUILD_TESTS=OFF \
	  -DBESEDKA_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bench/run-all.sh build/bench

fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBESEDKA_BUILD_FUZZ=ON -DBESEDKA_BUILD_UI=OFF -DBESEDKA_BUILD_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) --target fuzz_loader fuzz_engine
	fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

deps-windows:
	@scripts/install-deps.sh windows

# Qt for MinGW (Debian has none): unpacked into the Windows tree. Without it
# the Windows build has the command-line programs only.
QT_MINGW_TARBALL ?= ../shared/qt6-mingw/qt6-mingw-6.4.2.tar.xz
QT_MINGW_DIR     := $(WINDOWS_DIR)/qt6-mingw
QT_MINGW_TARBALL_ABS := $(abspath $(QT_MINGW_TARBALL))
WINDOWS_UI = $(if $(wildcard $(QT_MINGW_TARBALL_ABS)),ON,OFF)

$(QT_MINGW_DIR)/.unpacked: $(wildcard $(QT_MINGW_TARBALL_ABS))
	rm -rf $(QT_MINGW_DIR)
	mkdir -p $(QT_MINGW_DIR)
	tar -xf $(QT_MINGW_TARBALL_ABS) -C $(QT_MINGW_DIR)
	touch $@

# The Linux programs the Windows tests compare with and drive the window with.
host-tools:
	cmake -S . -B $(HOST_DIR) -DCMAKE_BUILD_TYPE=Release -DBESEDKA_BUILD_UI=OFF \
	  -DBESEDKA_BUILD_TESTS=OFF
	cmake --build $(HOST_DIR) -j $(JOBS) --target besedka-tty besedka-base
	$(CXX) -std=c++20 -O2 -o $(HOST_DIR)/x_helper tests/e2e/x_helper.cpp -lX11

# The Windows programs and their tests, cross-built in one Release tree.
windows-tree:
	@if [ "$(WINDOWS_UI)" = OFF ]; then \
	  echo "No Qt for MinGW at $(QT_MINGW_TARBALL): building and testing without the window" \
	       "(set QT_MINGW_TARBALL to its tarball)."; \
	else $(MAKE) --no-print-directory $(QT_MINGW_DIR)/.unpacked; fi
	cmake -S . -B $(WINDOWS_DIR) --toolchain cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBESEDKA_WERROR=$(WERROR) -DBESEDKA_BUILD_UI=$(WINDOWS_UI) \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/$(QT_MINGW_DIR)/qt -DQT_HOST_PATH=/usr \
	  -DBESEDKA_HOST_TOOLS=$(CURDIR)/$(HOST_DIR)

# besedka.exe (when Qt for MinGW is at hand) and the command-line programs,
# with what they load beside them in $(WINDOWS_DIR)/packaging/windows/stage.
windows: deps-windows windows-tree
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-stage

windows-zip: deps-windows windows-tree
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-zip
	@ls -l $(WINDOWS_DIR)/besedka-windows-x86_64.zip

windows-installer: deps-windows windows-tree
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-installer
	@ls -l $(WINDOWS_DIR)/besedka-setup.exe

test-windows: deps-windows host-tools windows-tree
	cmake --build $(WINDOWS_DIR) -j $(JOBS)
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-zip \
	  $(if $(filter ON,$(WINDOWS_UI)),windows-installer)
	scripts/test-windows.sh $(WINDOWS_DIR) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
