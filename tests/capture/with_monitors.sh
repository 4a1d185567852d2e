#!/usr/bin/env bash
# Runs a test on an X server of its own: a 2048 x 768 screen split into two RandR monitors of
# different sizes, 1024 x 768 on the left and 1024 x 600 on the right, so a strip under the right
# one lies on no monitor. Skips (77) where the machine has no Xvfb or xrandr.
set -euo pipefail
for tool in Xvfb xrandr; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# -noreset keeps the monitors when the last client leaves; -displayfd picks a free display.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 2048x768x24 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
xrandr --setmonitor left 1024/270x768/203+0+0 none
xrandr --setmonitor right 1024/270x600/160+1024+0 none
"$@"
