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
exec "$QM_RUN_BUILD/bin/quillmere" "$@"
