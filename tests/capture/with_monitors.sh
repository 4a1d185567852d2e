#!/usr/bin/env bash
# Runs a test on an X server of its own: a 2048 x 768 screen split into two RandR monitors of
# different sizes, 1024 x 768 on the left and 1024 x 600 on the right, so a strip under the right
# one lies on no monitor. Skips (77) where the machine has no Xvfb or xrandr.
set -euo pipefail
for tool in Xvfb xrandr; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/../support/own_xvfb.sh"
qm_own_xvfb 2048x768x24
xrandr --setmonitor left 1024/270x768/203+0+0 none
xrandr --setmonitor right 1024/270x600/160+1024+0 none
"$@"
