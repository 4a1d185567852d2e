#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the layout and the desktop files with
# their validators, and runs the installed program under X as a user would: it starts from
# its launcher, F1 shows its help, a preview writes its page beside it, and Ctrl+Q ends it.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail
build="$1"
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display"
    exit 77
fi

work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The program's own output goes with the failure: the folder that holds it is removed on exit.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
        local status=0
        wait "$pid" || status=$?
        echo "The program has ended, with status $status." >&2
        pid=""
    fi
    if [ -s "$work/out.txt" ]; then
        echo "--- the program's output ---" >&2
        cat "$work/out.txt" >&2
        echo "--- end of the program's output ---" >&2
    fi
    exit 1
}
# Waits up to ten seconds for a window whose title matches; prints its id.
window() {
    local id
    for _ in $(seq 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
app="$prefix/lib/quillmere"
id=example.quillmere.Quillmere
[ -x "$app/quillmere" ] || fail "no program in lib/quillmere"
[ -s "$app/System/qmx.qch" ] || fail "no help file in System/"
[ -d "$app/Preview" ] || fail "no Preview/ folder"
if [ -e "$build/bin/quillmere_webengine.so" ]; then
    [ -e "$app/quillmere_webengine.so" ] || fail "no browser engine module beside the program"
fi
[ ! -e "$app/Preview/qmx_preview.htm" ] || fail "a preview page from the build was installed"
[ "$(readlink -f "$prefix/bin/quillmere")" = "$(readlink -f "$app/quillmere")" ] ||
    fail "bin/quillmere does not lead to the program"
"$prefix/bin/qmxc" --version >/dev/null || fail "bin/qmxc does not run"
[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no icon"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "desktop entry names another icon"

# Started from elsewhere, through the launcher, with nothing of the build tree around.
cd "$work"
env -u QT_QPA_PLATFORM "$prefix/bin/quillmere" >"$work/out.txt" 2>&1 &
pid=$!
main="$(window '^Quillmere$')" || fail "the installed program shows no window"
xdotool windowfocus --sync "$main"
xdotool key F1
window '^Quillmere Help - Welcome to Quillmere$' >/dev/null ||
    fail "F1 did not show the help contents: $(xdotool search --name 'Quillmere Help' getwindowname 2>/dev/null || true)"
[ -z "$(ls -A "$app/System" | grep -vx qmx.qch)" ] || fail "the program wrote beside itself"

# Once the preview picture is installed, the preview page must land in Preview/ beside the
# installed program. The Internet Explorer preview writes it and then only says that the
# browser is missing, so no browser starts.
if [ -e "$app/Preview/handanim.gif" ]; then
    xdotool windowfocus --sync "$main"
    xdotool key alt+p Down Right Down Return
    for _ in $(seq 100); do
        [ -s "$app/Preview/qmx_preview.htm" ] && break
        sleep 0.1
    done
    [ -s "$app/Preview/qmx_preview.htm" ] || fail "no preview page in Preview/"
    for _ in $(seq 50); do
        box="$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | grep -vx "$main" | head -1 || true)"
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "the Internet Explorer preview said nothing"
    xdotool windowfocus --sync "$box"
    xdotool key alt+o
fi

xdotool windowfocus --sync "$main"
xdotool key ctrl+q
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "Ctrl+Q did not end the program"
fi
wait "$pid" || fail "the program ended with status $?"
pid=""
echo "installed program OK"
