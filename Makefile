# make run   - install what is missing, build the game and quorvel-words, and start the game
# make test  - install what is missing, build, and run every test offscreen
# make test-asan - every test in a build with AddressSanitizer and UBSan
# make fuzz  - build the libFuzzer targets with clang and run each FUZZ_SECONDS
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# Release: optimised, no debug information (the quick clean build). For a
# debugger: make test BUILD=build-debug BUILD_TYPE=Debug
BUILD_TYPE ?= Release
# Any report stops the program that made it, so that a run cannot pass over
# one; leaks count too, except those of system libraries in tools/lsan.supp.
SAN_ENV = QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: run test build setup setup-test configure configure-test clean format test-asan fuzz fuzz-build

# The game itself says so in one sentence when there is no display.
run: build-game
	@$(BUILD)/bin/quorvel

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure-test
	cmake --build $(BUILD) -j $(JOBS)

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# `make run` configures without the tests, so that it needs no test tools;
# `make test` turns them on in the same build folder.
configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF

configure-test: setup-test
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || grep -q '^BUILD_TESTING:BOOL=OFF' $(BUILD)/CMakeCache.txt; \
	  then $(CONFIGURE) -DBUILD_TESTING=ON; fi

setup:
	@bash tools/setup.sh run

setup-test:
	@bash tools/setup.sh test

test-asan: setup-test
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF
	$(SAN_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)

# The fuzzers' clang build is the whole tree, tests and benchmarks too, so
# that every target keeps building with clang under the same warnings.
fuzz-build:
	@bash tools/setup.sh fuzz
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_FUZZ=ON -DBUILD_TESTING=ON -DQUORVEL_BENCH=ON
	$(SAN_ENV) cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) layout $(FUZZ_SECONDS)
	bash fuzz/run.sh $(FUZZ_BUILD) wordfile $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# --- Installing and packaging -------------------------------------------------
# make install [PREFIX=/usr/local]   the game, its data and desktop files, no tests
# make uninstall [PREFIX=/usr/local] takes away what make install put there
# make package                       the Debian package, moved into $(BUILD)/
# make reset-words                   put the default word list back into $(BUILD)/bin
PREFIX ?= /usr/local
.PHONY: build-game build-dist install uninstall package reset-words

# The game, quorvel-words and their data: a quick first run.
build-game: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvel quorvel-words

build-dist: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvel_dist

install: build-dist
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall: build-dist
	bash tools/uninstall.sh $(BUILD) $(PREFIX)

# dpkg-buildpackage builds out of the tree in obj-<triplet>/ and leaves its
# results beside the source folder; they are moved into $(BUILD)/. The tests
# are make test's: the package build skips them (nocheck).
package:
	@bash tools/setup.sh package
	DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -b -us -uc -Pnocheck
	@mkdir -p $(BUILD)
	@changes=../quorvel_$$(dpkg-parsechangelog -S Version)_$$(dpkg-architecture -qDEB_HOST_ARCH).changes; \
	  for f in $$(awk '/^Files:/ {on = 1; next} /^[^ ]/ {on = 0} on {print $$5}' $$changes); do \
	    mv -f ../$$f $(BUILD)/ || exit 1; done; \
	  mv -f $$changes $(BUILD)/
	@ls $(BUILD)/quorvel_*.deb

reset-words: configure
	cmake --build $(BUILD) --target reset-words
