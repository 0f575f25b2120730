# The front door. On a fresh Debian machine:
#   make play   installs what is missing, builds and starts the game
#   make test   the same, then runs every test, also in a build checked by the address,
#               undefined-behaviour and leak sanitizers (with a short run of each fuzz target)
#   make fuzz   runs each fuzz target for FUZZ_SECONDS (findings in build/asan/fuzz/*/crashes)
BUILD ?= build
SAN_BUILD ?= $(BUILD)/asan
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = scene settings prefs replay
JOBS ?= $(shell nproc)
PACKAGES = build-essential cmake ninja-build pkg-config \
           libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
           nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
           fonts-comfortaa fonts-dejavu-core xdg-utils \
           clang libclang-rt-14-dev llvm-14
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Every sanitizer report stops the run with a failure; leaks are reported at exit.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1 \
          UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
          LSAN_OPTIONS=report_objects=1

.PHONY: play test build sanitized fuzz deps bench sounds screenshots clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# clang, so that the same build also has the fuzz targets; -O1 and line tables only keep it
# quick to build and run (reports still name the file and line).
sanitized: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DPLIMBO_SANITIZE=ON -DPLIMBO_FUZZ=ON -DPLIMBO_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)

play: build
	./$(BUILD)/plimbo

test: build sanitized
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	cd $(SAN_BUILD) && $(SAN_ENV) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

fuzz: sanitized
	@failed=; for t in $(FUZZ_TARGETS); do \
	  $(SAN_ENV) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy bash fuzz/run.sh $(SAN_BUILD) $$t $(FUZZ_SECONDS) || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzzing found failures in:$$failed (see $(SAN_BUILD)/fuzz/*/crashes)"; exit 1; fi

bench: build
	./$(BUILD)/plimbo_bench

sounds: build
	./$(BUILD)/soundgen assets/audio

screenshots: build
	tools/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
