#!/usr/bin/env bash
# Start-up of the designer beside two bare Qt windows (one empty, one with a label): launch to
# the first frame, interleaved round by round, as the median of paired ratios; then peak memory.
# Usage: bench/startup.sh [build-dir] [rounds]   (runs under Xvfb when there is no display)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
rounds="${2:-60}"
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$rounds"
fi
"$bin/bench_startup_rounds" "$rounds" "$bin/bench_startup_designer" \
    "$bin/bench_startup_label" "$bin/bench_startup_empty"
for prog in bench_startup_empty bench_startup_label bench_startup_designer; do
    kb=$(/usr/bin/time -f '%M' "$bin/$prog" 2>&1 >/dev/null | tail -n 1)
    echo "$prog: peak memory $((kb / 1024)) MB ($kb KB)"
done
