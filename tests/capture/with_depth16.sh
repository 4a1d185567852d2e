#!/usr/bin/env bash
# Runs a test on an X server of its own with a 64 x 64 screen of depth 16 (five bits of red, six
# of green, five of blue). Skips (77) where the machine has no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# -displayfd picks a free display and says which.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 64x64x16 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
"$@"
