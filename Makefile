# A thin layer over the CMake presets. `make run` plays the show,
# `make test` builds everything and runs every test.
.PHONY: run test build deps clean bench dos dos-run

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

deps:
	@tools/install-deps.sh

run: build
	./build/apps/zinthos

test: build
	ctest --preset default

bench: build
	./build/bench/show_benchmark

# The DOS program, build/apps/dos/ZINTHOS.COM, and the show in DOSBox.
dos: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos

dos-run: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target zinthos-dos-run

clean:
	rm -rf build
