#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there is no display).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

qm_install tests
qm_build "$QM_BUILD" "${QM_RELEASE_OPTIONS[@]}" -DBUILD_TESTING=ON -DQUILLMERE_WERROR=ON

status=0
qm_ctest "$QM_BUILD" || status=1

# The sanitizer build of the whole program and the fuzzer need clang.
if command -v clang++ >/dev/null; then
    "$QM_ROOT/scripts/sanitize.sh" || status=1
fi
exit $status
