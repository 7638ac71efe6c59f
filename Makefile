# The two set-up commands of the README:
#   make run    installs what is missing, builds, and starts TIDEWATCH
#   make test   installs what is missing, builds, and runs every test
# and  make install PREFIX=~/.local  puts the program and the tools in PREFIX/bin.
BUILD_DIR ?= build
PREFIX ?= /usr/local
STATION_DIR ?= station
JOBS ?= $(shell nproc)
SANITIZE_DIR ?= build-sanitized
FUZZ_SECONDS ?= 60
CLANG := $(shell command -v clang++)

.PHONY: setup configure build run test bench install screenshots clean sanitized-configure test-sanitized fuzz

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program keeps its folders (logs, tle, downloads, pending_uploads) in
# the directory it starts in; here that is station/ of the checkout.
run: build
	mkdir -p $(STATION_DIR)
	cd $(STATION_DIR) && $(if $(DISPLAY),,xvfb-run -a) $(abspath $(BUILD_DIR))/tidewatch $(ARGS)

# Qt Quick needs a real X server; without a display the tests get Xvfb.
test: build
	cd $(BUILD_DIR) && $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24") ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Renders the window's pages and main dialogs, and the command page with its
# dialogs, to PNG in docs/screenshots/.
screenshots: build
	mkdir -p docs/screenshots
	cd $(BUILD_DIR)/tests && TIDEWATCH_SCREENSHOT_DIR=$(abspath docs/screenshots) \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ./tst_mainwindow -input $(abspath tests/qml/screenshots)
	cd $(BUILD_DIR)/tests && TIDEWATCH_SCREENSHOT_DIR=$(abspath docs/screenshots) \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ./tst_commandpage -input $(abspath tests/qml/commandpage_screenshots)

# The sanitized build: with clang it is also the fuzzing build (libFuzzer
# targets, coverage in every library); with GCC alone only the sanitizers.
sanitized-configure: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWATCH_SANITIZE=address,undefined \
	  $(if $(CLANG),-DCMAKE_CXX_COMPILER=$(CLANG) -DTIDEWATCH_FUZZ=ON)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: sanitized-configure
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24") ctest --output-on-failure -j $(JOBS)

# Every fuzz target searches FUZZ_SECONDS seconds with clang's libFuzzer;
# a crash, leak, time-out or out-of-memory fails.
fuzz: sanitized-configure
	$(if $(CLANG),,$(error make fuzz needs clang++))
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target fuzz_targets
	bash fuzz/run-fuzz.sh $(SANITIZE_DIR) $(FUZZ_SECONDS)

bench: build
	for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD_DIR)
