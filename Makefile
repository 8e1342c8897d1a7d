# The two commands: `make play` plays the game, `make test` runs the tests.
JOBS ?= $(shell nproc)
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 900

.PHONY: play test sanitize bench deps build fuzz web-deps web web-serve web-test models sounds

deps:
	@./scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only the executable and the window library: no test suite is built first.
play: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target play_build
	./build/default/curbside play

test: build
	cd build/default && ctest $(CTEST_FLAGS)

# The whole suite under ASan+UBSan, then the threaded tests under TSan (they live in the
# storage, services and ads suites, so only those three are built there). The ASan build
# optimises the game's code a little (-O1), so its tests run three times faster, and both
# keep only line tables (-g1): a report still names file and line, and each file compiles
# in two thirds of the time.
sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 ctest $(CTEST_FLAGS) -E Window
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target storage_tests services_tests ads_tests
	cd build/tsan && ctest $(CTEST_FLAGS) -R 'Thread|thread'

bench: build
	./build/default/curbside_bench

# The fuzz targets, FUZZ_SECONDS each: libFuzzer when clang++ links it, else the seeded
# mutation loop (fuzz/mutation_driver.cpp) built with the default compiler.
FUZZ_SECONDS ?= 10
FUZZ_CXX := $(shell command -v clang++ 2>/dev/null || command -v g++)
fuzz: deps
	@cmake -S . -B build/fuzz -DCURBSIDE_FUZZ=ON -DCURBSIDE_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_level fuzz_script
	@mkdir -p build/fuzz/corpus/level build/fuzz/corpus/script
	cd build/fuzz && ./fuzz_level -max_total_time=$(FUZZ_SECONDS) corpus/level ../../content/levels
	cd build/fuzz && ./fuzz_script -max_total_time=$(FUZZ_SECONDS) corpus/script ../../tests/scenarios

# The web build's toolchain and libraries: emscripten and chromium from Debian, then SDL2,
# Bullet, Dear ImGui and SQLite built with emcc into ~/.cache/curbside/web/ (once per set
# of source versions and flags; a second run finds them and does nothing).
web-deps:
	@./scripts/web/install-deps
	@JOBS=$(JOBS) ./scripts/web/build-libs >/dev/null

# The game as a web page in build/web/ (the libraries above first, once); then a second run
# only rebuilds the game. `make web-serve` serves it on 127.0.0.1 (PORT, default 8080) and
# `make web-test` plays it in headless chromium (web/test/).
web:
	@JOBS=$(JOBS) ./scripts/web/build

web-serve: web
	node web/serve.mjs build/web

web-test: web
	@./scripts/web/test

# Remakes content/models/*.glb with the generator, checks every file it writes, and renders
# the contact sheet docs/models.png (see content/models/README.md).
models:
	@cmake -S tools/modelgen -B build/modelgen >/dev/null
	@cmake --build build/modelgen -j $(JOBS)
	./build/modelgen/modelgen content/models --previews build/modelgen/previews --sheet docs/models.png

# Remakes every file in content/sounds/ with the generator in tools/soundgen/, then measures
# them (tools/soundgen/measure.sh needs sox) and fails if one breaks a rule.
sounds:
	@cmake -S tools/soundgen -B build/soundgen >/dev/null
	@cmake --build build/soundgen -j $(JOBS)
	./build/soundgen/soundgen_tests --gtest_brief=1
	./build/soundgen/soundgen write content/sounds
	@./tools/soundgen/measure.sh > build/soundgen/measure.md || (cat build/soundgen/measure.md; false)
	@echo "sounds: every file keeps every rule (table in build/soundgen/measure.md)"
