# Set-up and build entry points; see README.md.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build display run test wine-test bench clean

deps:
	@bash scripts/install-deps.sh

# Ninja schedules the many small test programs better than make; a build folder made earlier
# keeps the generator it was made with.
GENERATOR = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja)

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQM_WERROR=$(if $(CI),ON,OFF) \
	  -DCMAKE_UNITY_BUILD=$(if $(CI),ON,OFF) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Quillmere is a desktop program: without a display to show it on, say so before building it.
display:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "Quillmere needs a display to show its windows, and this session has none (DISPLAY is not set)." >&2; \
	  echo "On a machine without a display, run it under Xvfb: see \"Without a display\" in README.md." >&2; \
	  exit 1; \
	fi

run: display configure
	@cmake --build $(BUILD) -j $(JOBS) --target quillmere
	QM_MODULE_FOLDER=$(abspath $(BUILD))/modules GLIBC_TUNABLES=glibc.malloc.hugetlb=1 $(BUILD)/app/quillmere

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

wine-test: build
	cd $(BUILD) && ctest -L wine --output-on-failure

bench: build
	QT_QPA_PLATFORM=offscreen QM_MODULE_FOLDER=$(abspath $(BUILD))/modules $(BUILD)/tests/bench/quillmere_bench

clean:
	rm -rf $(BUILD)
