# Velora: top-level commands. Every target installs what it needs first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build test bench soak run course screenshots format lint clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target benches -j $(JOBS)
	@bash scripts/run-benchmarks.sh $(BUILD)

soak: build
	@cmake --build $(BUILD) --target qt_soak_bench -j $(JOBS)
	@$(BUILD)/soak/qt_soak_bench --benchmark_counters_tabular=true

course: build
	@bash scripts/build-course.sh $(BUILD)

run: course
	@bash scripts/run-velora.sh $(BUILD)

screenshots: course
	@bash scripts/screenshots.sh $(BUILD)

format:
	@bash scripts/format.sh

lint: build
	@bash scripts/lint.sh $(BUILD)

clean:
	rm -rf $(BUILD)
