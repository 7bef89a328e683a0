# Velora: top-level commands. Every target installs what it needs first.
BUILD ?= build
JOBS  ?= $(shell nproc)
# The non-desktop code and tests under ASan and UBSan, with the fuzz targets
# replaying their corpus (part of make test); and the libFuzzer build.
SANITIZE_BUILD ?= $(BUILD)-sanitize
FUZZ_BUILD     ?= $(BUILD)-fuzz
FUZZ_SECONDS   ?= 60

# make deb: the Debian package into BUILD/deb; make deb-test installs, starts and
# removes it in a Debian 12 root of its own (scripts/deb-test.sh).
.PHONY: deb deb-test deps configure build test sanitize-build sanitize-test fuzz bench soak run course screenshots format lint clean

# What deps installs follows the target asked for (scripts/install-deps.sh --for).
DEPS_FOR ?= build
run course screenshots: DEPS_FOR = run
test sanitize-build sanitize-test soak lint: DEPS_FOR = test
bench: DEPS_FOR = bench
fuzz: DEPS_FOR = fuzz
deb deb-test: DEPS_FOR = deb

deps:
	@bash scripts/install-deps.sh --for $(DEPS_FOR) $(BUILD)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-test

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
	  -DVELORA_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

sanitize-test: sanitize-build
	@cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# make fuzz [FUZZ_SECONDS=60]: every fuzz target under libFuzzer for that long,
# starting from its seed corpus (new inputs go to FUZZ_BUILD/corpus).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELORA_FUZZ=ON -DVELORA_WERROR=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: course
	@cmake --build $(BUILD) --target benches -j $(JOBS)
	@bash scripts/run-benchmarks.sh $(BUILD)

soak: build
	@cmake --build $(BUILD) --target qt_soak_bench -j $(JOBS)
	@$(BUILD)/soak/qt_soak_bench --benchmark_counters_tabular=true

deb: course
	@cmake --build $(BUILD) --target velora_package_files -j $(JOBS)
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls deb/*.deb

deb-test: deb
	@bash scripts/deb-test.sh $(BUILD)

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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
