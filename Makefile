# Set-up and build entry points; see README.md.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build run test wine-test bench clean

deps:
	@bash scripts/install-deps.sh

# Ninja schedules the many small test programs better than make; a build folder made earlier
# keeps the generator it was made with.
GENERATOR = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja)

# Developers and CI compile the same units (no unity build). CI turns warnings into errors; a later
# run without CI keeps the build folder's setting, so it rebuilds nothing (-DQM_WERROR=OFF to drop it).
configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF \
	  $(if $(CI),-DQM_WERROR=ON) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quillmere
	QM_MODULE_FOLDER=$(abspath $(BUILD))/modules $(BUILD)/app/quillmere

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

wine-test: build
	cd $(BUILD) && ctest -L wine --output-on-failure

bench: build
	QT_QPA_PLATFORM=offscreen QM_MODULE_FOLDER=$(abspath $(BUILD))/modules $(BUILD)/tests/bench/quillmere_bench

clean:
	rm -rf $(BUILD)
