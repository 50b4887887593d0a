# A thin layer over the CMake presets. `make run` plays the show,
# `make test` builds everything and runs every test: plainly, and again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
.PHONY: run test test-plain test-sanitize build build-sanitize deps clean bench dos dos-run

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

deps:
	@tools/install-deps.sh

run: build
	./build/apps/zinthos

test: test-plain test-sanitize

test-plain: build
	ctest --preset default

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize

test-sanitize: build-sanitize
	ctest --preset sanitize

bench: build
	cmake --build --preset default --target zinthos-dos
	python3 tools/bench.py build

# The DOS program, build/apps/dos/ZINTHOS.COM, and the show in DOSBox.
dos: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos

dos-run: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos-run

clean:
	rm -rf build build-sanitize
