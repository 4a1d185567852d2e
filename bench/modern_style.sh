#!/usr/bin/env bash
# The modern-style window: cold, from the menu command to the window's first frame and to its
# sample page loaded, beside the bare engine program's first page (bench_preview_bare, the same
# yardstick as the preview's), run round by round as the median of paired ratios; live, with the
# window open and the engine warm, from a face colour typed in the main window to the screen
# showing it on the page's scrollbar, beside a bare engine program that swaps one style sheet
# (the floor), as the medians of every change of every run; and the same on a designer's own page
# of 2 MB with 200 boxes that scroll, shown with Open Page, beside the bare program swapping one
# style sheet on that page, run round by round as the median of paired ratios (each round's
# median change over the bare program's). Runs with a private session bus and runtime folder, as
# on a desktop.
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
# The designer's own page: 200 boxes that scroll both ways, about 2 MB, the first at the view's
# top left (bench_modern_style reads its thumb at 319, 45 in the view).
page="$XDG_RUNTIME_DIR/own-page.html"
python3 - "$page" <<'PAGE'
import sys
line = ("A designer's own page scrolls in boxes of its own, long enough to scroll across. " * 12)[:850]
box = '<div class="box"><pre>' + "\n".join([line] * 12) + "</pre></div>\n"
with open(sys.argv[1], "w") as out:
    out.write('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Own page</title><style>'
              "body{margin:0;font:12px sans-serif}"
              ".box{width:320px;height:160px;overflow:scroll;margin:8px}"
              "pre{margin:0;line-height:20px}</style></head><body>\n")
    out.write(box * 200)
    out.write("</body></html>\n")
PAGE
designer=()
bare=()
swaps=()
own=()
ownbare=()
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
for round in $(seq "$runs"); do
    if [ $((round % 2)) -eq 1 ]; then
        ownbare+=("$("$bin/bench_modern_style_bare" "$page" 2>/dev/null || echo "-1")")
    fi
    own+=("$("$bin/bench_modern_style" "$page" 2>/dev/null || echo "own -1")")
    if [ $((round % 2)) -eq 0 ]; then
        ownbare+=("$("$bin/bench_modern_style_bare" "$page" 2>/dev/null || echo "-1")")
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
# A round's changes without its first, and their median; the bare program's lines have no
# leading word, so they are given one.
round_median() { awk '{for (i = 3; i <= NF; ++i) if ($i >= 0) print $i}' | median; }
ownlive=$(printf '%s\n' "${own[@]}" | awk '{for (i = 3; i <= NF; ++i) if ($i >= 0) print $i}')
ownfloor=$(printf '%s\n' "${ownbare[@]}" | awk '{for (i = 2; i <= NF; ++i) if ($i >= 0) print $i}')
ownratios=$(for i in "${!own[@]}"; do
    awk -v d="$(round_median <<<"${own[$i]}")" -v b="$(round_median <<<"x ${ownbare[$i]}")" \
        'BEGIN { if (d > 0 && b > 0) printf "%.4f\n", d / b }'
done)
echo "own page (2 MB, 200 boxes) live change to the screen (ms): $(median <<<"$ownlive") over $(wc -l <<<"$ownlive") changes"
echo "own page bare engine sheet swap (ms): $(median <<<"$ownfloor") over $(wc -l <<<"$ownfloor") swaps"
echo "own page live / bare swap, median of paired ratios: $(median <<<"$ownratios") over $(wc -l <<<"$ownratios") rounds"
