# The two commands: `make play` plays the game, `make test` runs the tests.
JOBS ?= $(shell nproc)
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 900

.PHONY: play test sanitize bench deps build

deps:
	@./scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/default/curbside play

test: build
	cd build/default && ctest $(CTEST_FLAGS)

# The whole suite under ASan+UBSan, then the threaded tests under TSan.
sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 ctest $(CTEST_FLAGS) -E Window
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	cd build/tsan && ctest $(CTEST_FLAGS) -R 'Thread|thread'

bench: build
	./build/default/curbside_bench
