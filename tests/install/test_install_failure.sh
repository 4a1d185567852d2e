#!/usr/bin/env bash
# The install test's own failure report: with a display nobody serves, the installed program ends
# at start, and the failure must carry the program's output and how it ended, not only a line of
# the test's (the folder that held the output is gone by then).
# Usage: test_install_failure.sh BUILD_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
report="$(DISPLAY=:65000 "$here/test_install.sh" "$1" 2>&1)"
status=$?
fail() {
    echo "FAIL: $*"
    echo "$report"
    exit 1
}
[ "$status" -eq 1 ] || fail "the install test ended with $status, not 1"
grep -q '^FAIL: the installed program shows no window$' <<<"$report" || fail "no failure line"
grep -q '^The program has ended, with status [1-9]' <<<"$report" || fail "no exit status"
grep -q "^--- the program's output ---$" <<<"$report" || fail "no program output"
grep -q 'no display found' <<<"$report" || fail "the program's own words are missing"
echo "the failure report holds the program's output"
