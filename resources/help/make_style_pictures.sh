#!/bin/sh
# Draws the manual's pictures of the modern style's two looks (modernstyle.htm): a small box
# that scrolls both ways, styled with the sheet qmxc writes, drawn by headless Chromium and
# cropped to the box with ImageMagick. This script is the pictures' source; the PNGs are kept
# beside it, so building the manual needs neither a browser nor ImageMagick.
#
#   resources/help/make_style_pictures.sh [QMXC]
#
# QMXC is the built converter (default: qmxc on PATH). Run it again after a change to the
# sheet's look, and commit the pictures it writes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
qmxc=${1:-$(command -v qmxc || true)}
[ -n "$qmxc" ] && [ -x "$qmxc" ] || { echo "usage: $0 QMXC (the built qmxc)" >&2; exit 2; }
for tool in chromium /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Design files as the designer saves them: "qmx", the mode, then each colour as its text and
# its value (blue, green, red). The starting grey design, and one blue base colour.
printf '%s' qmxnone C0C0C0C0C0C0 000000000000 FFFFFFFFFFFF C0C0C0C0C0C0 808080808080 \
    000000000000 E0E0E0E0E0E0 >"$work/grey.qmx"
printf 'qmxbase4A7FB5B57F4A' >"$work/blue.qmx"

# picture NAME DESIGN [STYLE OPTIONS...]: NAME.png beside this script.
picture() {
    name=$1 design=$2
    shift 2
    "$qmxc" --modern "$@" -o "$work/$name.css" "$work/$design.qmx"
    {
        printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><style>\n'
        cat "$work/$name.css"
        printf '\n</style><style>\n'
        printf 'html, body { margin: 0; overflow: hidden; background: #FFFFFF; }\n'
        printf '.box { position: absolute; left: 8px; top: 8px; width: 200px; height: 130px;\n'
        printf '  overflow: scroll; border: 1px solid #808080; font: 12px sans-serif;\n'
        printf '  color: #202020; }\n.box p { white-space: nowrap; margin: 2px 4px; }\n'
        printf '</style></head><body><div class="box">\n'
        for line in 1 2 3 4 5 6 7 8 9 10 11 12; do
            printf '<p>Line %s of a box that scrolls down and across.</p>\n' "$line"
        done
        printf '</div></body></html>\n'
    } >"$work/$name.html"
    HOME="$work" chromium --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --force-device-scale-factor=1 --user-data-dir="$work/profile-$name" \
        --window-size=300,200 --screenshot="$work/$name.png" "file://$work/$name.html" \
        >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
    # The box with its border and a white margin of 8 pixels; -strip leaves out the dates, so
    # an unchanged look gives the same bytes.
    /usr/bin/convert "$work/$name.png" -crop 218x148+0+0 +repage -strip "$here/$name.png"
    echo "$here/$name.png"
}

picture modernstyle-classic grey --look classic --width auto
picture modernstyle-flat blue --look flat --width 10 --radius 5 --dark none
