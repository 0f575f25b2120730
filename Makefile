# The front door. On a fresh Debian machine:
#   make play   installs what is missing, builds and starts the game
#   make test   the same, then runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = build-essential cmake ninja-build pkg-config \
           libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
           nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
           fonts-comfortaa fonts-dejavu-core xdg-utils
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test build deps bench sounds screenshots clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/plimbo

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/plimbo_bench

sounds: build
	./$(BUILD)/soundgen assets/audio

screenshots: build
	tools/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
