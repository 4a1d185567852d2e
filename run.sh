#!/usr/bin/env bash
# Installs what the program needs, builds it (without the tests, in build-run/), and starts it.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

if ! qm_have_display; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); try: xvfb-run -a ./run.sh" >&2
    exit 1
fi
qm_install
qm_build "$QM_RUN_BUILD" "${QM_RELEASE_OPTIONS[@]}" -DBUILD_TESTING=OFF
# Chromium, the preview window's engine, will not start as root with its sandbox on; a build
# machine often runs as root. An ordinary user keeps the sandbox: only root gets the switch.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$QM_RUN_BUILD/bin/quillmere" "$@"
