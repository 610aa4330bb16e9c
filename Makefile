# Everything goes through CMake; every target first makes sure the packages are installed.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# The sanitizer build: Debug keeps the assertions; -O1 is the usual level for sanitizer builds and
# runs the suite several times faster than -O0 with the same checks. GCC's tracking of variable
# assignments for the debugger takes ten times the rest of the work on a long function under the
# sanitizers, so it is off: stack traces and breakpoints keep their lines.
ASAN_DEBUG_FLAGS = -g -O1 -fno-var-tracking-assignments
ASAN_CONFIGURE = cmake -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DKIVARO_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=$(ASAN_DEBUG_FLAGS)" "-DCMAKE_C_FLAGS_DEBUG=$(ASAN_DEBUG_FLAGS)"

.PHONY: deps build run test test-asan bench fuzz powercut monkey soak campaign frametime same-game layout-check contact-sheet clean web web-site web-serve web-test-deps test-web web-frametime web-loadtime

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/kivaro $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kivaro kivaro_tests kivaro_fuzz_save kivaro_fuzz_replay
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/kivaro_bench $(BENCH_ARGS)

# Power cuts during saves over many random records (KIVARO_POWERCUT_SEQUENCES, default 1000).
powercut: build
	$(BUILD)/kivaro_tests --gtest_also_run_disabled_tests --gtest_filter='StoragePowerCutRandomTest.DISABLED_ManyRandomRecords'

# Random play over many seeds: under the sanitizers headless, then rendered offscreen in a window.
MONKEY_SEEDS ?= 100
MONKEY_STEPS ?= 600
MONKEY_WINDOW_SEEDS ?= 10
monkey: build
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kivaro
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  python3 tools/monkey/monkey.py --binary $(ASAN_BUILD)/kivaro --seeds $(MONKEY_SEEDS) \
	  --steps $(MONKEY_STEPS) --out $(ASAN_BUILD)/monkey-out
	python3 tools/monkey/monkey.py --binary $(BUILD)/kivaro --window 540x960 --first 100001 \
	  --seeds $(MONKEY_WINDOW_SEEDS) --steps $(MONKEY_STEPS) --out $(BUILD)/monkey-out

# Levels 1 to 15 in order on one fresh save by the built-in player, spending its winnings between
# them; a lost level is tried again (CAMPAIGN_ARGS, e.g. --retries 0 --go-on, see --help).
CAMPAIGN_ARGS ?=
campaign: build
	python3 tools/autoplay/campaign.py --exe $(BUILD)/kivaro $(CAMPAIGN_ARGS)

# Proof that a change left the game as it was: autoplay runs (summaries, records, saves), spend
# runs and a dump of every screen, compared with a baseline in build/same-game/baseline/
# (BASE=<commit> builds that commit in a temporary worktree and records the baseline from it).
BASE ?=
same-game: build
	python3 tools/same_game/same_game.py --exe $(BUILD)/kivaro --dir $(BUILD)/same-game --jobs $(JOBS) $(if $(BASE),--base $(BASE))

# The layout check alone (it also runs in `make test`): every screen at the three window shapes.
layout-check: build
	python3 tools/layout_check/layout_check.py --exe $(BUILD)/kivaro --jobs $(JOBS) $(LAYOUT_ARGS)

# Every screen and a combat of each theme rendered by the game and tiled into one PNG:
# SHEET=FILE (default build/contact-sheet.png), SHEET_WINDOW=WxH (default 540x960), SHEET_ARGS for more.
# BASE=<commit> builds that commit in a temporary worktree and writes before/after pairs into
# PAIRS (default: the sheet's name + "-pairs"), the sheet tiling the pairs.
SHEET ?= $(BUILD)/contact-sheet.png
SHEET_WINDOW ?= 540x960
PAIRS ?=
contact-sheet: build
	LP_NUM_THREADS=$${LP_NUM_THREADS:-2} python3 tools/contact_sheet/contact_sheet.py $(SHEET) --exe $(BUILD)/kivaro \
	  --window $(SHEET_WINDOW) --jobs $(JOBS) $(if $(BASE),--base $(BASE)) $(if $(PAIRS),--pairs $(PAIRS)) $(SHEET_ARGS)

# Every level on three seeds, played whole by the built-in player, under the sanitizers: a line
# per run, and the world's objects and timers back to the menu's after each. Played as the bot
# plays, then again with a player that cannot die against weak enemies so that every stage is
# reached. Seeds, level ranges and modes run as separate processes, JOBS at a time (logs in
# build-asan/soak-out/).
SOAK_SEEDS ?= 1 2 3
SOAK_LEVELS ?= 1-5 6-10 11-15
SOAK_MODES ?= bot undying
soak: deps
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kivaro_tests
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  scripts/soak.sh $(ASAN_BUILD)/kivaro_tests $(ASAN_BUILD)/soak-out $(JOBS) "$(SOAK_SEEDS)" "$(SOAK_LEVELS)" "$(SOAK_MODES)"

# One fuzz target with clang and libFuzzer: FUZZ_TARGET=save (default) or replay, FUZZ_SECONDS=N
# (60), FUZZ_JOBS=N to go on past findings in N workers; a summary at the end (fuzz/run).
FUZZ_TARGET ?= save
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 0
# The browser build's page (web/): `make web` builds the game; web-site adds the page, the
# manifest, the icons and the offline copy's service worker (named after the build's hash).
WEB_SITE ?= build-web/site
HOST ?= 127.0.0.1
PORT ?= 8080
web-site: web
	python3 tools/web/finish_site.py $(WEB_SITE)

# Serves the site on HOST:PORT (CERT= and KEY= for HTTPS, see the README for a phone).
web-serve: web-site
	python3 tools/web/serve.py --host $(HOST) --port $(PORT) $(if $(CERT),--cert $(CERT) --key $(KEY)) $(WEB_SITE)

web-test-deps:
	@scripts/install-web-test-deps
	@cd tests/web && if ! npm ls --silent >/dev/null 2>&1; then PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund; fi

# The browser tests (tests/web/, node's test runner and playwright-core on Debian's chromium):
# each file serves the site on a free port of 127.0.0.1 itself and stops it. One file at a time
# (each drives a browser of its own), every file run even after one fails.
test-web: web-site web-test-deps build
	@cd tests/web && status=0; for f in *.test.mjs; do \
	  KIVARO_SITE=$(CURDIR)/$(WEB_SITE) KIVARO_DESKTOP=$(CURDIR)/$(BUILD)/kivaro node --test $$f || status=1; \
	done; exit $$status

# Frame times in headless Chromium while the built-in player plays level 1 through its first
# combat (WEB_FRAMETIME_ARGS, e.g. --vsync off; see tools/web/frametime.mjs).
WEB_FRAMETIME_ARGS ?=
web-frametime: web-site web-test-deps
	node tools/web/frametime.mjs --site $(WEB_SITE) $(WEB_FRAMETIME_ARGS)

# Time from navigation to the first frame of the loading screen in headless Chromium, served
# locally, each run on a fresh browser context: median and worst of each part of the start
# (WEB_LOADTIME_ARGS, e.g. --runs 15; see tools/web/loadtime.mjs).
WEB_LOADTIME_ARGS ?=
web-loadtime: web-site web-test-deps
	node tools/web/loadtime.mjs --site $(WEB_SITE) $(WEB_LOADTIME_ARGS)

# Frame times of the watched built-in player under Xvfb with Mesa's software renderer, pinned
# to four cores: per phase of the run, median, 95th and 99th percentile, worst, the share over
# 16.7 and 33 ms, game over wall seconds. FRAMES=N or SECONDS=N measure only the start.
LEVEL ?= 1
WINDOW ?= 1080x1920
FRAMES ?= 0
SECONDS ?= 0
LP_NUM_THREADS ?= 4
FRAMETIME_ARGS ?=
frametime: build
	@scripts/install-deps frametime
	python3 tools/frametime/frametime.py --exe $(BUILD)/kivaro --level $(LEVEL) --window $(WINDOW) \
	  --frames $(FRAMES) --seconds $(SECONDS) --threads $(LP_NUM_THREADS) $(if $(CPUS),--cpus $(CPUS)) $(FRAMETIME_ARGS)

fuzz: deps
	FUZZ_TARGET=$(FUZZ_TARGET) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run

# The game for the browser (WebAssembly, WebGL 2) in build-web/site/: see "The web build" in the
# README. The libraries are compiled from Debian's source packages once, into build-web/cache/.
WEB ?= build-web
WEB_PYTHON ?= /usr/bin/python3
# The libraries and the assets do not depend on each other: made side by side, the pictures fill
# the gaps of the libraries' one-at-a-time configure steps.
web:
	@scripts/install-web-deps
	@echo "scripts/web/build-libs $(WEB)/cache $(JOBS) & $(WEB_PYTHON) tools/web/pack_assets.py . $(WEB)/assets --jobs $(JOBS)"
	@scripts/web/build-libs $(WEB)/cache $(JOBS) & libs=$$!; \
	  $(WEB_PYTHON) tools/web/pack_assets.py . $(WEB)/assets --jobs $(JOBS); assets=$$?; \
	  wait $$libs && exit $$assets
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB)/game $(GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DKIVARO_WEB_LIBS=$(CURDIR)/$(WEB)/cache/prefix -DKIVARO_WEB_ASSETS=$(CURDIR)/$(WEB)/assets >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB)/game -j $(JOBS)
	scripts/web/make-site $(WEB)/game $(WEB)/site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
