# make run   - install what is missing, build, and start the game
# make test  - install what is missing, build, and run every test offscreen
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# Release: optimised, no debug information (the quick clean build). For a
# debugger: make test BUILD=build-debug BUILD_TYPE=Debug
BUILD_TYPE ?= Release

.PHONY: run test build setup configure clean format

# The game itself says so in one sentence when there is no display.
run: build-game
	@$(BUILD)/bin/quorvel

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

setup:
	@bash tools/setup.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)

# --- Installing and packaging -------------------------------------------------
# make install [PREFIX=/usr/local]   the game, its data and desktop files, no tests
# make package                       a .deb in $(BUILD)/ (apt install ./$(BUILD)/quorvel_*.deb)
# make reset-words                   put the default word list back into $(BUILD)/bin
PREFIX ?= /usr/local
.PHONY: build-game build-dist install package reset-words

# Only the game and its data: a quick first run.
build-game: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvel

build-dist: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvel_dist

install: build-dist
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build-dist
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/quorvel_*.deb

reset-words: configure
	cmake --build $(BUILD) --target reset-words
