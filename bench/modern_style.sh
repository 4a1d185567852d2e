#!/usr/bin/env bash
# The modern-style window: cold, from the menu command to the window's first frame and to its
# sample page loaded, beside the bare engine program's first page (bench_preview_bare, the same
# yardstick as the preview's), run round by round as the median of paired ratios; live, with the
# window open and the engine warm, from a face colour typed in the main window to the screen
# showing it on the page's scrollbar, beside a bare engine program that swaps one style sheet
# (the floor), as the medians of every change of every run. Runs with a private session bus and
# runtime folder, as on a desktop.
# Usage: bench/modern_style.sh [build-dir] [runs]   (under Xvfb when there is no display)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
runs="${2:-9}"
bin="$build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$build" "$runs" 2> >(grep -v 'fd limit' >&2)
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
designer=()
bare=()
swaps=()
# Round by round, the order turning each round, so a busy moment falls on both alike.
for round in $(seq "$runs"); do
    if [ $((round % 2)) -eq 1 ]; then
        bare+=("$("$bin/bench_preview_bare" 2>/dev/null || echo "-1 -1")")
        swaps+=("$("$bin/bench_modern_style_bare" 2>/dev/null || echo "-1")")
    fi
    designer+=("$("$bin/bench_modern_style" 2>/dev/null || echo "-1 -1 -1")")
    if [ $((round % 2)) -eq 0 ]; then
        bare+=("$("$bin/bench_preview_bare" 2>/dev/null || echo "-1 -1")")
        swaps+=("$("$bin/bench_modern_style_bare" 2>/dev/null || echo "-1")")
    fi
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
results=$(printf '%s\n' "${designer[@]}")
bares=$(printf '%s\n' "${bare[@]}")
# The first change of a run warms the engine's script path up: it is left out on both sides.
live=$(printf '%s\n' "${designer[@]}" | awk '{for (i = 4; i <= NF; ++i) if ($i >= 0) print $i}')
floor=$(printf '%s\n' "${swaps[@]}" | awk '{for (i = 2; i <= NF; ++i) if ($i >= 0) print $i}')
echo "runs: $runs"
echo "cold window shown (ms):       $(cut -d' ' -f1 <<<"$results" | median)"
echo "cold page loaded (ms):        $(cut -d' ' -f2 <<<"$results" | median)"
echo "bare engine first page (ms):  $(cut -d' ' -f1 <<<"$bares" | median)"
ratios=$(paste -d' ' <(cut -d' ' -f2 <<<"$results") <(cut -d' ' -f1 <<<"$bares") |
    awk '$1 > 0 && $2 > 0 {printf "%.4f\n", $1 / $2}')
echo "cold page / bare engine first page, median of paired ratios: $(median <<<"$ratios")"
echo "live change to the screen (ms): $(median <<<"$live") over $(wc -l <<<"$live") changes"
echo "bare engine sheet swap (ms):    $(median <<<"$floor") over $(wc -l <<<"$floor") swaps"
