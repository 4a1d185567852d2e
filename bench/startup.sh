#!/usr/bin/env bash
# Start-up of the designer beside two bare Qt windows (one with a label, one empty): launch to
# the first frame, interleaved round by round, as the median of paired ratios, once with the
# launches back to back and once with each launch on a settled machine; then peak memory.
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
programs=("$bin/bench_startup_designer" "$bin/bench_startup_label" "$bin/bench_startup_empty")
echo "== launches back to back"
"$bin/bench_startup_rounds" "$rounds" "${programs[@]}"
echo "== settled launches, 100 ms apart"
"$bin/bench_startup_rounds" --settle 100 "$rounds" "${programs[@]}"
echo "== peak memory to the first frame, median of 5 runs"
for prog in bench_startup_empty bench_startup_label bench_startup_designer; do
    kb=$(for _ in 1 2 3 4 5; do
        /usr/bin/time -f '%M' "$bin/$prog" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p)
    echo "$prog: peak memory $((kb / 1024)) MB ($kb KB)"
done
