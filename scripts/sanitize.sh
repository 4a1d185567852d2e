#!/usr/bin/env bash
# The whole program and every test built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests run as ./test.sh runs them (under Xvfb when there is no
# display), then bounded fuzzing runs of the design-file reader and of the reader of old
# pages. Qt itself is not instrumented.
set -euo pipefail
source "$(dirname "$0")/common.sh"

SAN_BUILD="$QM_ROOT/build-san"
FUZZ_SECONDS="${QM_FUZZ_SECONDS:-30}"

# Configured every time, so that a tree once configured for the core alone covers everything.
CC=clang CXX=clang++ cmake -S "$QM_ROOT" -B "$SAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLMERE_CORE_ONLY=OFF -DQUILLMERE_SANITIZE=ON -DQUILLMERE_FUZZ=ON \
    -DQUILLMERE_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$SAN_BUILD" --parallel "${QM_JOBS:-2}"

# Leaks are real errors in our code; the suppressions only cover memory that system libraries
# (fontconfig, the X and GL client libraries) keep until the process ends, as the file says.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$QM_ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

status=0
qm_ctest "$SAN_BUILD" || status=1

# Each reader of outside bytes is fuzzed from its seeds: design files, then old style sheets
# and pages (the old pages qmxc's tests read; their expected listings are no seeds).
fuzz() {
    local target="$1" seeds="$2" max_len="$3"
    local corpus="$SAN_BUILD/fuzz-corpus-$target"
    mkdir -p "$corpus"
    find "$seeds" -maxdepth 1 -type f ! -name '*.list' -exec cp -n {} "$corpus"/ \;
    echo "Fuzzing $target for ${FUZZ_SECONDS} s"
    "$SAN_BUILD/bin/$target" -max_total_time="$FUZZ_SECONDS" -max_len="$max_len" \
        -artifact_prefix="$SAN_BUILD/$target-" "$corpus" 2>&1 | tail -n 5 || status=1
}
fuzz fuzz_read_design_file "$QM_ROOT/tests/fuzz/seeds" 4096
fuzz fuzz_read_scrollbar_rules "$QM_ROOT/tests/tools/oldpages" 65536
exit $status
