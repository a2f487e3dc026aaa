# make demo : builds the program, installs a fresh firm in build/demo-travail and integrates the sample
#             examples/1DEMOin there (scripts/demo.sh), then shows the run report and what the dossier holds
# make test : builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
JOBS ?= $(shell nproc)
BUILD_DEMO ?= build/release
BUILD_TEST ?= build/test

.PHONY: demo test deps build clean

deps:
	@scripts/dependances.sh

build: deps
	@cmake -S . -B $(BUILD_DEMO) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DEMO) -j $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD_DEMO)

test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEL_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
