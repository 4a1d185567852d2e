#!/usr/bin/env bash
# The core's tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded fuzzing
# run of the design-file reader. The core needs no Qt, so this build leaves the windows out.
set -euo pipefail
source "$(dirname "$0")/common.sh"

SAN_BUILD="$QM_ROOT/build-san"
FUZZ_SECONDS="${QM_FUZZ_SECONDS:-30}"

if [ ! -f "$SAN_BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$QM_ROOT" -B "$SAN_BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_CORE_ONLY=ON -DQUILLMERE_SANITIZE=ON -DQUILLMERE_FUZZ=ON
fi
cmake --build "$SAN_BUILD" --parallel
(cd "$SAN_BUILD" && ctest --output-on-failure --timeout 300)

corpus="$SAN_BUILD/fuzz-corpus"
mkdir -p "$corpus"
cp -n "$QM_ROOT"/tests/fuzz/seeds/* "$corpus"/ 2>/dev/null || true
echo "Fuzzing ReadDesignFile for ${FUZZ_SECONDS} s"
"$SAN_BUILD/bin/fuzz_read_design_file" -max_total_time="$FUZZ_SECONDS" -max_len=4096 \
    -artifact_prefix="$SAN_BUILD/" "$corpus" 2>&1 | tail -n 5
