#!/usr/bin/env bash
# Builds the program in release mode (build-release/) and prints one table with every benchmark
# figure, each beside its baseline and its goal. Runs under Xvfb when there is no display.
# Usage: bench/run.sh [--rounds N] [--runs N] [--only startup_and_memory,cpu_at_rest,capture,preview,modern_style,old_pages]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

QM_RELEASE="$QM_ROOT/build-release"
qm_install tests
# The configuration ./test.sh builds and checks, less the warnings-as-errors of our own checks.
qm_build "$QM_RELEASE" "${QM_RELEASE_OPTIONS[@]}" -DBUILD_TESTING=ON >/dev/null

report=(python3 "$QM_ROOT/bench/report.py" --build "$QM_RELEASE" "$@")
# Measure as on a desktop: a session bus and a runtime folder are there (without a bus every Qt
# program would pay for trying to reach one).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    report=(dbus-run-session -- "${report[@]}")
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
if qm_have_display; then
    "${report[@]}"
else
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "${report[@]}"
fi
