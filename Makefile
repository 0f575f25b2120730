# The front door. On a fresh Debian machine:
#   make play   installs what building and playing need, builds the game alone and starts it
#   make test   installs the tests' tools too (Debian's source packages on, for the browser
#               build's libraries), builds everything and runs every test (the browser build's
#               in headless Chromium too), also in a build checked by the address,
#               undefined-behaviour and leak sanitizers (with a short run of each fuzz target)
#   make fuzz   runs each fuzz target for FUZZ_SECONDS (findings in build/asan/fuzz/*/crashes)
#   make web    the game for a browser: a folder of static files, $(BUILD)/web/www
#   make web-serve   serves that folder on http://127.0.0.1:8000/
#   make install     PREFIX (default /usr/local) and DESTDIR as usual
#   make deb         a Debian package of the desktop program, in $(BUILD)
BUILD ?= build
SAN_BUILD ?= $(BUILD)/asan
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = scene settings prefs replay strips cache
JOBS ?= $(shell nproc)
# What building and playing the game need (make play)...
PLAY_PACKAGES = build-essential cmake ninja-build pkg-config \
                libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev nlohmann-json3-dev \
                fonts-comfortaa fonts-dejavu-core xdg-utils
# ...and what the tests, benchmarks, checking build, browser build and package add (make test).
TEST_PACKAGES = libgtest-dev libgmock-dev libbenchmark-dev \
                clang libclang-rt-14-dev llvm-14 \
                emscripten chromium nodejs python3 brotli fonttools vorbis-tools dpkg-dev file desktop-file-utils appstream
PACKAGES = $(PLAY_PACKAGES) $(TEST_PACKAGES)
# apt's and dpkg's own words go here; the install step prints one line a step (and the end of
# this file when a step fails).
APT_LOG = $(BUILD)/apt.log
PREFIX ?= /usr/local
WEB_BUILD = $(BUILD)/web
WEB_DEPS = $(BUILD)/web-deps
WEB_NODE = $(BUILD)/web-node
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Every sanitizer report stops the run with a failure; leaks are reported at exit.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1 \
          UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
          LSAN_OPTIONS=report_objects=1

.PHONY: play test build build-play sanitized fuzz deps deps-play bench sounds screenshots clean web web-serve web-node install deb

# $(call apt_install,PACKAGES,WHAT[,APT OPTIONS]): installs those of PACKAGES that are missing,
# in one line.
define apt_install
missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
if [ -n "$$missing" ]; then \
  mkdir -p $(BUILD); \
  echo "installing $(2): $$(echo $$missing | wc -w) packages and what they need (apt's log: $(APT_LOG))"; \
  { $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq -o Dpkg::Use-Pty=0 $(3) $$missing; } \
    >$(APT_LOG) 2>&1 || { tail -n 20 $(APT_LOG); echo "installing failed: $(APT_LOG) has the rest"; exit 1; }; \
fi
endef

# Only what the packages need (no recommended extras: xdg-utils alone would bring 350 MB).
deps-play:
	@$(call apt_install,$(PLAY_PACKAGES),what the game needs,--no-install-recommends)

deps: deps-play
	@$(call apt_install,$(TEST_PACKAGES),the tests' tools)
	@# npm may come with nodejs (as in NodeSource's builds) or as Debian's own package.
	@command -v npm >/dev/null || { $(call apt_install,npm,npm); }
	@# The browser build's libraries are built from Debian's source packages: deb-src on.
	@if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then \
	  echo "enabling Debian's source packages (deb-src)"; \
	  if [ -f /etc/apt/sources.list.d/debian.sources ]; then \
	    $(SUDO) sed -i 's/^Types: deb$$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources; \
	  else \
	    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $(SUDO) tee /etc/apt/sources.list.d/plimbo-deb-src.list >/dev/null; \
	  fi; \
	  $(SUDO) apt-get update -qq >/dev/null; \
	fi

# Everything: the game, its tests, benchmarks and tools.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMBO_TESTS=ON -DPLIMBO_BENCH=ON \
	  -DPLIMBO_WEB_WWW=$(abspath $(WEB_BUILD))/www -DPLIMBO_WEB_NODE=$(abspath $(WEB_NODE))

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# The game alone. A build folder made here has no tests or benchmarks (make test turns them
# on); one made by make test is used as it is.
build-play: deps-play
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPLIMBO_TESTS=OFF -DPLIMBO_BENCH=OFF -DPLIMBO_WEB_WWW=$(abspath $(WEB_BUILD))/www -DPLIMBO_WEB_NODE=$(abspath $(WEB_NODE))
	cmake --build $(BUILD) -j $(JOBS) --target plimbo

# clang, so that the same build also has the fuzz targets; -O1 and line tables only keep it
# quick to build and run (reports still name the file and line).
sanitized: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DPLIMBO_SANITIZE=ON -DPLIMBO_FUZZ=ON -DPLIMBO_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)

play: build-play
	./$(BUILD)/plimbo

test: build sanitized web web-node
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

# The browser build. Its libraries are built once into $(WEB_DEPS) (again only when their
# build script changes); the program and its packed assets as any other target.
$(WEB_DEPS)/prefix/.done: web/build-deps.sh web/env.sh web/sdl2-checks.cmake web/freetype/modules.h web/freetype/plimbo-ftmodule.h
	web/build-deps.sh $(WEB_DEPS) $(JOBS)

# The page's icons are the desktop program's, made by the native build.
web: deps $(WEB_DEPS)/prefix/.done
	[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target desktop_icons
	. web/env.sh && emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DPLIMBO_WEB_DEPS=$(abspath $(WEB_DEPS))/prefix -DPLIMBO_WEB_ICONS=$(abspath $(BUILD))/desktop-icons >/dev/null
	. web/env.sh && cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "the browser build is in $(WEB_BUILD)/www"

# Precompressed files with their Content-Encoding, as a web host should send them.
web-serve: web
	@echo "serving the game on http://127.0.0.1:8000/ (Ctrl-C stops)"
	python3 web/serve.py --port 8000 --bind 127.0.0.1 --directory $(WEB_BUILD)/www

# The browser test's driver (puppeteer-core, pinned in web/test/package-lock.json).
$(WEB_NODE)/node_modules/.package-lock.json: web/test/package.json web/test/package-lock.json
	mkdir -p $(WEB_NODE)
	cp web/test/package.json web/test/package-lock.json $(WEB_NODE)/
	cd $(WEB_NODE) && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error

web-node: deps $(WEB_NODE)/node_modules/.package-lock.json

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
