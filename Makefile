# A thin layer over the CMake presets. `make run` plays the show,
# `make test` builds everything and runs every test: plainly, again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a
# fixed number of inputs each, and the web page in headless Chromium.
# `make install` installs the programs under PREFIX (DESTDIR honoured),
# `make deb` builds one quick .deb with CPack; the Debian packages come
# from debian/ and `make package-check` builds and checks them. `make
# format` lays out the C++ files as .clang-format says; `make
# format-check`, the first step of `make test`, names the files that are
# not laid out so.
.PHONY: run test test-plain test-sanitize test-fuzz build build-sanitize build-fuzz deps clean bench \
	dos dos-run fuzz fuzz-coverage install deb package-check web web-run test-web format format-check

PREFIX ?= /usr/local

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

deps:
	@tools/install-deps.sh

run: build
	./build/apps/zinthos

test: format-check test-plain test-sanitize test-fuzz test-web

format: deps
	tools/format.sh

format-check: deps
	tools/format.sh --check

test-plain: build
	ctest --preset default

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize

test-sanitize: build-sanitize
	ctest --preset sanitize

build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

test-fuzz: build-fuzz
	ctest --preset fuzz

# Longer fuzzing: make fuzz TARGET=keyboard SECONDS=600 (targets: the
# names in tests/fuzz/corpus), then make fuzz-coverage for what it reached.
fuzz: build-fuzz
	tools/fuzz.sh $(TARGET) $(or $(SECONDS),600)

fuzz-coverage: deps
	tools/fuzz_coverage.sh

# Every benchmark, one table of medians; e.g. make bench
# BENCH_ARGS="--repeat 5 --json bench.json" to keep the medians as well.
bench: build web
	cmake --build --preset default --target zinthos-dos
	python3 tools/bench.py $(BENCH_ARGS) build

# The DOS program, build/apps/dos/ZINTHOS.COM, and the show in DOSBox.
dos: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos

dos-run: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos-run

# The show in a web page: build-web/site/ is the whole static site;
# make web-run serves it on 127.0.0.1 (PORT=8000 by default).
web: deps
	cmake --preset web >/dev/null
	cmake --build --preset web

web-run: web
	@echo "zinthos-web: http://127.0.0.1:$(or $(PORT),8000)/ (Ctrl-C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build-web/site $(or $(PORT),8000)

# The page in headless Chromium against the emulated PC's own frames.
test-web: web build
	python3 tests/web/web_test.py build-web/site build

# make install PREFIX=/opt/zinthos DESTDIR=/tmp/stage
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# build-deb/zinthos_VERSION_ARCH.deb (tools/make_deb.sh)
deb: deps
	tools/make_deb.sh

# The Debian packages of HEAD built twice with dpkg-buildpackage (native
# tests run) and compared byte for byte, linted, the telnet service's
# sandbox scored (tools/package_check.sh; not in make test: some six
# minutes on 15 cores). PACKAGE_CHECK_ARGS=--nocheck leaves the tests out.
package-check: deps
	tools/package_check.sh $(PACKAGE_CHECK_ARGS)

clean:
	rm -rf build build-sanitize build-fuzz build-fuzz-coverage build-deb build-web .pkg
