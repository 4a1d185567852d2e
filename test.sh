#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there is no display).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

qm_install
qm_build

status=0
qm_ctest "$QM_BUILD" || status=1

# The sanitizer build of the whole program and the fuzzer need clang.
if command -v clang++ >/dev/null; then
    "$QM_ROOT/scripts/sanitize.sh" || status=1
fi
exit $status
