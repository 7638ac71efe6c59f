# The two set-up commands of the README:
#   make run    installs what is missing, builds, and starts TIDEWATCH
#   make test   installs what is missing, builds, and runs every test
# and  make install PREFIX=~/.local  puts the program and the tools in PREFIX/bin.
BUILD_DIR ?= build
PREFIX ?= /usr/local
STATION_DIR ?= station
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench install screenshots clean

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

bench: build
	for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD_DIR)
