#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there is no display).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

qm_install
qm_build

status=0
if qm_have_display; then
    (cd "$QM_BUILD" && ctest --output-on-failure --timeout 300) || status=1
else
    xvfb-run -a -s "-screen 0 1024x768x24" \
        bash -c "cd '$QM_BUILD' && ctest --output-on-failure --timeout 300" || status=1
fi

# The sanitizer build of the whole program and the fuzzer need clang.
if command -v clang++ >/dev/null; then
    "$QM_ROOT/scripts/sanitize.sh" || status=1
fi
exit $status
