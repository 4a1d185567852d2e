#!/usr/bin/env bash
# CPU time the designer uses at rest: pointer away from every button, no dialog open.
# Usage: bench/idle_cpu.sh [build-dir] [seconds]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
seconds="${2:-10}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds"
fi
"$build/bin/quillmere" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 3
xdotool mousemove 1 1 2>/dev/null || true
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
echo "CPU time at rest over ${seconds} s: $(( (after - before) * 1000 / hz )) ms"
