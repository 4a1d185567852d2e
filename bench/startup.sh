#!/usr/bin/env bash
# Start-up time and peak memory of the designer beside a bare Qt program, in one run.
# Usage: bench/startup.sh [build-dir]   (runs under Xvfb when there is no display)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
hyperfine --warmup 5 --runs 40 -N "$bin/bench_startup_baseline" "$bin/bench_startup_designer"
for prog in bench_startup_baseline bench_startup_designer; do
    kb=$(/usr/bin/time -f '%M' "$bin/$prog" 2>&1 >/dev/null | tail -n 1)
    echo "$prog: peak memory $((kb / 1024)) MB ($kb KB)"
done
