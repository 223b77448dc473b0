# Set-up and build entry points; see README.md.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build display run test wine-test bench sanitize clean

# Phases print one line each; the package tool's and CMake's own lines go to logs in the build
# folder, shown when their step fails.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

# make.sh has checked the packages already when it says so.
deps:
	@$(if $(QM_PACKAGES_CHECKED),true,bash scripts/install-deps.sh)

# Ninja schedules the many small test programs better than make; a build folder made earlier
# keeps the generator it was made with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

# Developers and CI compile the same units: CMake's unity build, which keeps a full build on a
# two-core machine well inside CI's time. CI turns warnings into errors and requires the editing
# component built with our patches; a later run without CI keeps the build folder's settings, so it
# rebuilds nothing (-DQM_WERROR=OFF to drop it). QM_QSCINTILLA_SOURCE names an unpacked source of
# the component where Debian's archive cannot be reached.
configure: deps
	@echo "Configuring the build in $(BUILD)/ (CMake's output: $(BUILD)/configure.log)"
	@mkdir -p $(BUILD)
	@cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
	  $(if $(CI),-DQM_WERROR=ON -DQM_REQUIRE_PATCHED_QSCINTILLA=ON) \
	  $(if $(QM_QSCINTILLA_SOURCE),-DQM_QSCINTILLA_SOURCE=$(abspath $(QM_QSCINTILLA_SOURCE))) 2>&1 \
	  | tee $(BUILD)/configure.log | sed -un 's/^-- \(Editing component\)/\1/p' \
	  || { sed -n '/CMake Error/,$$p' $(BUILD)/configure.log >&2; exit 1; }

build: configure
	@echo "Building with $(JOBS) jobs (JOBS=n sets how many)"
	@cmake --build $(BUILD) -j $(JOBS)

# Quillmere is a desktop program: without a display to show it on, say so before building it.
display:
	@bash scripts/check-display.sh

# How the program is started here: with the modules it loads when they are needed from the build.
RUN_ENV = QM_MODULE_FOLDER=$(abspath $(BUILD))/modules

run: display configure
	@cmake --build $(BUILD) -j $(JOBS) --target quillmere
	$(RUN_ENV) $(BUILD)/app/quillmere

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

wine-test: build
	cd $(BUILD) && ctest -L wine --output-on-failure

# The bench starts the program as make run does.
bench: build
	QT_QPA_PLATFORM=offscreen $(RUN_ENV) $(BUILD)/tests/bench/quillmere_bench

# The program, its plug-ins and every test built by clang with the address and undefined-behaviour
# sanitizers in a folder of their own; the tests run there, then each fuzz target (a reader of
# outside files under libFuzzer) for FUZZ_SECONDS, after which each target's executions and
# coverage are listed. Run it before a change to a reader or writer lands.
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 20
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

sanitize:
	@bash scripts/install-deps.sh sanitize
	@cmake -S . -B $(SANITIZE_BUILD) $(call generator,$(SANITIZE_BUILD)) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_COMPILER=clang++ -DQM_SANITIZE=ON -DQM_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -LE fuzz
	@rm -f $(SANITIZE_BUILD)/fuzz/*.log
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -L '^fuzz$$'; status=$$?; \
	  for log in fuzz/*.log; do \
	    [ -f "$$log" ] && awk -v name="$$(basename $$log .log)" ' \
	      /stat::number_of_executed_units:/ { runs = $$2 } \
	      / cov: / { for (i = 1; i < NF; i++) { if ($$i == "cov:") cov = $$(i + 1); if ($$i == "ft:") ft = $$(i + 1); \
	                                          if ($$i == "corp:") corp = $$(i + 1) } } \
	      END { printf "%-26s %10s executions, coverage %6s edges %7s features, corpus %s\n", name, runs, cov, ft, corp }' "$$log"; \
	  done; exit $$status

clean:
	rm -rf $(BUILD)
