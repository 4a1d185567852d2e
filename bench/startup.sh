#!/usr/bin/env bash
# Start-up of the designer beside two bare Qt windows (one with a label, one empty): launch to
# the first frame, interleaved round by round, as the median of paired ratios; then peak memory.
# Runs under Xvfb when there is no display, and with a private session bus as a desktop has one
# (without it every Qt program would pay for starting a bus of its own).
# Usage: bench/startup.sh [build-dir] [rounds]
set -euo pipefail
build="$(cd "${1:-$(dirname "$0")/../build}" && pwd)"
rounds="${2:-60}"
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$rounds"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$build" "$rounds" 2> >(grep -v 'fd limit' >&2)
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
"$bin/bench_startup_rounds" "$rounds" "$bin/bench_startup_designer" \
    "$bin/bench_startup_label" "$bin/bench_startup_empty"
for prog in bench_startup_empty bench_startup_label bench_startup_designer; do
    kb=$(/usr/bin/time -f '%M' "$bin/$prog" 2>&1 >/dev/null | tail -n 1)
    echo "$prog: peak memory $((kb / 1024)) MB ($kb KB)"
done
