#!/usr/bin/env bash
# Colour capture figures: the cost of a reading and of a magnifier redraw (xcb beside Qt's own
# calls), then the designer's CPU use over a held drag, with the pointer still and moving.
# Usage: bench/capture.sh [build-dir] [seconds]   (runs under Xvfb when there is no display)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
seconds="${2:-5}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds"
fi
"$build/bin/bench_capture_costs"

"$build/bin/quillmere" &
pid=$!
mover=""
trap 'xdotool mouseup 1 2>/dev/null || true; kill $pid $mover 2>/dev/null || true' EXIT
sleep 3
main=$(xdotool search --sync --onlyvisible --name '^Quillmere$' | head -n 1)
# The face row's Capture Color button and then the crosshair, in client pixels of their windows.
xdotool mousemove --window "$main" 526 75 click 1
capture=$(xdotool search --sync --onlyvisible --name '^Color Capture$' | head -n 1)
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
held() {
    local before after
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v what="$1" 'BEGIN {
        printf "CPU over a held drag, %s, %d s: %d ms = %.1f %% of one core\n",
               what, s, t * 1000 / hz, t * 100 / hz / s }'
}
xdotool mousemove --window "$capture" 24 65 mousedown 1
sleep 0.5
xdotool search --name '^Screen Zoom$' >/dev/null || { echo "the drag did not start" >&2; exit 1; }
xdotool mousemove 300 300
sleep 0.5
held "pointer still"
(while :; do
    for x in 200 240 280 320 360 400; do
        xdotool mousemove "$x" 300
        sleep 0.02
    done
done) &
mover=$!
held "pointer moving every 20 ms"
kill $mover
mover=""
xdotool mouseup 1
