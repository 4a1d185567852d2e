#!/usr/bin/env bash
# The preview window: command to loadFinished, cold (first preview of a run) and warm (second),
# the moment the cold preview's window is on the screen, and the program's resident memory before
# the first preview and after it; the medians of several runs, each a fresh process. Beside it,
# run round by round with it, its yardstick: a bare program that links the browser engine from
# the start showing the same page (view created to loadFinished), and the median of the paired
# ratios. Also the designer's peak memory, and whether the executable links the browser engine
# (it must not). Runs with a private session bus and runtime folder, as on a desktop.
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
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$build" "$runs" "$baseline" 2> >(grep -v 'fd limit' >&2)
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# Chromium will not start as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Round by round, the order turning each round, so a busy moment falls on both alike.
designer=()
bare=()
for round in $(seq "$runs"); do
    if [ -x "$bin/bench_preview_bare" ] && [ $((round % 2)) -eq 1 ]; then
        bare+=("$("$bin/bench_preview_bare" 2>/dev/null || echo "-1 -1")")
    fi
    designer+=("$("$bin/bench_preview" 2>/dev/null || echo "-1 -1 -1 -1 -1")")
    if [ -x "$bin/bench_preview_bare" ] && [ $((round % 2)) -eq 0 ]; then
        bare+=("$("$bin/bench_preview_bare" 2>/dev/null || echo "-1 -1")")
    fi
done
results=$(printf '%s\n' "${designer[@]}")
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo "runs: $runs"
echo "cold preview (ms):        $(cut -d' ' -f1 <<<"$results" | median)"
echo "warm preview (ms):        $(cut -d' ' -f2 <<<"$results" | median)"
echo "cold window shown (ms):   $(cut -d' ' -f5 <<<"$results" | median)"
echo "memory before first (KB): $(cut -d' ' -f3 <<<"$results" | median)"
echo "memory after (KB):        $(cut -d' ' -f4 <<<"$results" | median)"
if [ "${#bare[@]}" -gt 0 ]; then
    bares=$(printf '%s\n' "${bare[@]}")
    echo "bare engine program (ms): $(cut -d' ' -f1 <<<"$bares" | median)"
    ratios=$(paste -d' ' <(cut -d' ' -f1 <<<"$results") <(cut -d' ' -f1 <<<"$bares") |
        awk '$1 > 0 && $2 > 0 {printf "%.4f\n", $1 / $2}')
    echo "cold preview / bare engine program, median of paired ratios: $(median <<<"$ratios")"
fi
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
