#!/usr/bin/env bash
# Runs a test on an X server of its own with a 64 x 64 screen of depth 16 (five bits of red, six
# of green, five of blue). Skips (77) where the machine has no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
source "$(dirname "$0")/../support/own_xvfb.sh"
qm_own_xvfb 64x64x16
"$@"
