#!/usr/bin/env bash
# CPU time while the pointer rests on a button, five rounds; prints each and the median.
# Usage: bench/hover_cpu.sh [build-dir] [seconds]   (runs under Xvfb when there is no display)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
seconds="${2:-5}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds"
fi
results=()
for round in 1 2 3 4 5; do
    line=$(QT_QPA_PLATFORM=xcb "$build/bin/bench_hover_cpu" "$seconds")
    echo "round $round: $line"
    results+=("$(echo "$line" | sed -E 's/.*: ([0-9.]+) ms.*/\1/')")
done
printf '%s\n' "${results[@]}" | sort -n | sed -n 3p | xargs -I{} echo "median: {} ms in $seconds s"
