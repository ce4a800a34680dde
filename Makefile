# The two set-up commands of the README, and the builds they stand on.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# The game server torvi talks to; empty: the development server, started for the run.
SERVER_URL ?=
# The real-time service (host:port) torvi talks to; empty: torvi-cloud, started for the run.
REALTIME ?=
# make fuzz: seconds per harness, and harnesses run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
# Further arguments of torvi for make run.
ARGS ?=

.PHONY: deps build run test test-asan soak fuzz bench format format-check clean

deps:
	bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Builds and starts the program against the development game server and real-time service on
# free loopback ports, stopped when the program exits; or against SERVER_URL and REALTIME when they
# are given (make run SERVER_URL=https://host/peticion.php REALTIME=host:7070). It prints how to
# start a second torvi against the same two. With a display the game opens in a window until it is
# closed; without one it runs headless for a second and says so. ARGS go to torvi
# (make run ARGS="--headless --seconds 5 --shot screen.png").
run: build
	SERVER_URL="$(SERVER_URL)" REALTIME="$(REALTIME)" BUILD="$(BUILD)" bash scripts/run-torvi $(ARGS)

# Installs, builds and runs every test.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTORVI_SANITIZE=ON -DTORVI_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The fuzz harnesses of fuzz/ (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer):
# each replays its kept crashes, then runs for FUZZ_SECONDS; any crash or report fails.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTORVI_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	python3 fuzz/run --build $(FUZZ_BUILD) --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS)

# The real-time fault soak at its full count: 1,000 seeded scenarios of two app sessions (the
# tests run the first 100). A failing seed is printed with the command that replays it.
SOAK_SEEDS ?= 1-1000
soak: build
	$(BUILD)/tests/soak/torvi_soak --seeds $(SOAK_SEEDS) --jobs $(JOBS)

# Runs every benchmark and prints one table of ratios against the goals (see bench/).
bench: build
	$(BUILD)/bench/torvi_bench

# The C++ style is the project's .clang-format, as clang-format 14 reads it.
CLANG_FORMAT ?= clang-format-14

# Fails, naming each place, when a tracked .h or .cpp file differs from the format.
format-check: deps
	git ls-files -z '*.h' '*.cpp' | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

# Formats every tracked .h and .cpp file in place.
format: deps
	git ls-files -z '*.h' '*.cpp' | xargs -0 $(CLANG_FORMAT) -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
