# A thin layer over the CMake presets. `make run` plays the show,
# `make test` builds everything and runs every test.
.PHONY: run test build deps clean bench

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

deps:
	@tools/install-deps.sh

run: build
	./build/apps/zinthos-headless

test: build
	ctest --preset default

bench: build
	./build/bench/show_benchmark

clean:
	rm -rf build
