#!/usr/bin/env bash
# The preview window: command to loadFinished, cold (first preview of a run) and warm (second),
# and the program's resident memory before the first preview and after it; the medians of
# several runs, each a fresh process. Also the designer's peak memory, and whether the
# executable links the browser engine (it must not).
# Usage: bench/preview.sh [build-dir] [runs] [baseline-build-dir]
#   (runs under Xvfb when there is no display). With a baseline build (of the commit before the
#   preview window existed), the designer's start-up peak memory is compared with it, run by run.
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
runs="${2:-9}"
baseline="${3:-}"
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs" "$baseline"
fi
# Chromium will not start as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
results=$(for _ in $(seq "$runs"); do "$bin/bench_preview" 2>/dev/null; done)
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo "runs: $runs"
echo "cold preview (ms):        $(cut -d' ' -f1 <<<"$results" | median)"
echo "warm preview (ms):        $(cut -d' ' -f2 <<<"$results" | median)"
echo "memory before first (KB): $(cut -d' ' -f3 <<<"$results" | median)"
echo "memory after (KB):        $(cut -d' ' -f4 <<<"$results" | median)"
if ldd "$bin/quillmere" | grep -qi webengine; then
    echo "quillmere links Qt WebEngine"
else
    echo "quillmere does not link Qt WebEngine"
fi
if [ -n "$baseline" ]; then
    peak() { /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n 1; }
    diffs=$(for _ in $(seq "$runs"); do
        base=$(peak "$baseline/bin/bench_startup_designer")
        ours=$(peak "$bin/bench_startup_designer")
        echo $((ours - base))
    done)
    echo "designer start-up peak memory minus baseline's (KB, median of paired runs): $(median <<<"$diffs")"
fi
