# Velora: top-level commands. Every target installs what it needs first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build test bench run course screenshots format lint clean

deps:
	@bash scripts/install-deps.sh $(BUILD)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: course
	@cmake --build $(BUILD) --target benches -j $(JOBS)
	@bash scripts/run-benchmarks.sh $(BUILD)

course: build
	@bash scripts/build-course.sh $(BUILD)

# make run APPFOLDER=/path/to/program/folder starts Velora on a course of your own.
run: course
	@bash scripts/run-velora.sh $(BUILD) $(APPFOLDER)

screenshots: course
	@bash scripts/screenshots.sh $(BUILD)

format:
	@bash scripts/format.sh

lint: build
	@bash scripts/lint.sh $(BUILD)

clean:
	rm -rf $(BUILD)
