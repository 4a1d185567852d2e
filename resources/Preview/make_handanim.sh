#!/usr/bin/env bash
# Draws handanim.gif, the picture of the preview page: a hand that points up and bobs, beside a
# line telling the user to try the scrollbar. 202 x 48 pixels, looping, on the page's white.
# Usage: resources/Preview/make_handanim.sh   (writes handanim.gif beside this script)
set -euo pipefail
cd "$(dirname "$0")"
# /usr/local/bin/convert may be a stand-in on build machines: call ImageMagick by its own path.
convert=/usr/bin/convert

hand() { # $1: how far the hand is raised, in pixels
    local y=$((4 - $1))
    echo "translate 14,$y
          stroke '#7A4A1E' stroke-width 1 fill '#FFD9B0'
          roundrectangle 4,17 25,35 5,5
          roundrectangle 0,21 10,29 4,4
          roundrectangle 8,0 14,24 3,3
          line 14,23 25,23  line 14,28 25,28  line 14,32 24,32
          fill '#3050A0' stroke '#1A2A60' rectangle 6,36 23,40"
}

frames=()
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for lift in 0 1 2 3 4 3 2 1; do
    f="$tmp/frame$lift-${#frames[@]}.png"
    "$convert" -size 202x48 xc:white \
        -draw "$(hand "$lift")" \
        -font DejaVu-Sans-Bold -pointsize 11 -fill '#000080' -stroke none \
        -annotate +52+22 'Try your new scrollbar' \
        -font DejaVu-Sans -pointsize 10 -fill '#FF0000' \
        -annotate +52+38 'It is right up there ...' \
        "$f"
    frames+=("$f")
done
"$convert" -delay 12 -loop 0 "${frames[@]}" -layers Optimize handanim.gif
echo "wrote $(pwd)/handanim.gif"
