#!/usr/bin/env bash
# Builds the program in release mode (build-release/) and prints one table with every benchmark
# figure, each beside its baseline and its goal. Runs under Xvfb when there is no display.
# Usage: bench/run.sh [--rounds N] [--runs N]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

QM_RELEASE="$QM_ROOT/build-release"
qm_install
if [ ! -f "$QM_RELEASE/build.ninja" ]; then
    cmake -S "$QM_ROOT" -B "$QM_RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$QM_RELEASE" --parallel 2 >/dev/null

report=(python3 "$QM_ROOT/bench/report.py" --build "$QM_RELEASE" "$@")
if qm_have_display; then
    "${report[@]}"
else
    xvfb-run -a -s "-screen 0 1024x768x24" "${report[@]}"
fi
