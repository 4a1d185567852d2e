#!/usr/bin/env bash
# Installs what is missing, builds, and starts the designer.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

if ! qm_have_display; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); try: xvfb-run -a ./run.sh" >&2
    exit 1
fi
qm_install
qm_build
exec "$QM_BUILD/bin/quillmere"
