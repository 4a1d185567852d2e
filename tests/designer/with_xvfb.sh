#!/usr/bin/env bash
# Runs a test on an X server of its own, where Qt takes the key bindings of X11 desktops (Ctrl+E
# ends a line in a text box there) that the offscreen platform leaves out. Skips (77) where the
# machine has no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
source "$(dirname "$0")/../support/own_xvfb.sh"
qm_own_xvfb 1024x768x24
"$@"
