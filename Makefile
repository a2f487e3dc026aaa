# make demo : builds the program, installs a fresh firm in build/demo-travail and integrates the sample
#             examples/1DEMOin there (scripts/demo.sh), then shows the run report and what the dossier holds
# make test : builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
#             prints how long it took (the build and the tests apart); the tests write their files in memory
#             when the machine's /dev/shm has room (scripts/temporaire-tests.sh); CTest runs one program more
#             than JOBS at a time, since the server and service programs spend part of their time waiting;
#             a program still running after TEST_TIMEOUT seconds is stopped and fails, with what it printed
#             (the name of the case it was in), so that one that hangs cannot hold the run up
JOBS ?= $(shell nproc)
# The test build's compiler: clang compiles the sanitized code two to three times faster than GCC.
TEST_CXX ?= clang++-19
BUILD_DEMO ?= build/release
BUILD_TEST ?= build/test
TEST_TIMEOUT ?= 900

.PHONY: demo test deps build clean

deps:
	@scripts/dependances.sh

build: deps
	@cmake -S . -B $(BUILD_DEMO) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DEMO) -j $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD_DEMO)

test: deps
	@debut=$$(date +%s); \
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEL_SANITIZE=ON -DCMAKE_CXX_COMPILER=$(TEST_CXX) >/dev/null && \
	cmake --build $(BUILD_TEST) -j $(JOBS) && \
	construit=$$(date +%s) && \
	temporaire=$$(scripts/temporaire-tests.sh) && \
	trap '[ -z "$$temporaire" ] || rm -rf "$$temporaire"' EXIT && \
	( cd $(BUILD_TEST) && \
	  TMPDIR=$${temporaire:-$${TMPDIR:-/tmp}} \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $$(( $(JOBS) + 1 )) ); \
	code=$$?; fin=$$(date +%s); \
	echo "make test : $$((fin - debut)) s (construction $$(( $${construit:-$$fin} - debut )) s, tests $$(( fin - $${construit:-$$fin} )) s)"; \
	exit $$code

clean:
	rm -rf build
