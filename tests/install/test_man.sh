#!/usr/bin/env bash
# The manual pages as built: each renders without warnings, and each names every option its
# program's --help lists, so neither falls behind the other.
# Usage: test_man.sh BUILD_DIR
set -euo pipefail
build="$1"
command -v man >/dev/null || { echo "no man"; exit 77; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for page in quillmere qmxc; do
    file="$build/resources/man/$page.1.gz"
    [ -s "$file" ] || fail "no $file"
    warnings="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$page(1): $warnings"
    text="$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null | col -b)"
    grep -q "^NAME" <<<"$text" || fail "$page(1) has no NAME section"
    program="$build/bin/$page"
    # The long options of the help, e.g. "--css" or "-h, --help".
    help="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help)"
    for option in $(grep -oE -- '(^|[ ,])--[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "$page(1) does not describe $option"
    done
done
# qmxc's exit codes, each with its meaning.
text="$(MANWIDTH=200 man -l "$build/resources/man/qmxc.1.gz" 2>/dev/null | col -b)"
for code in 2 3 4 5 6; do
    grep -qE "^ +$code +[A-Z]" <<<"$text" || fail "qmxc(1) does not explain exit code $code"
done
echo "manual pages OK"
