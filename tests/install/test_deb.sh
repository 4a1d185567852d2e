#!/usr/bin/env bash
# Builds the .deb with CPack from the install rules and checks what it holds and needs.
# Usage: test_deb.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/quillmere_*_amd64.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "no package made"

contents="$(dpkg-deb -c "$deb" | awk '{print $6 $7 $8}')"
for path in ./usr/lib/quillmere/quillmere ./usr/lib/quillmere/System/qmx.qch \
    ./usr/lib/quillmere/Preview/ './usr/bin/quillmere->../lib/quillmere/quillmere' \
    ./usr/share/applications/example.quillmere.Quillmere.desktop \
    ./usr/share/metainfo/example.quillmere.Quillmere.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/example.quillmere.Quillmere.svg \
    ./usr/share/mime/packages/example.quillmere.Quillmere.xml \
    ./usr/share/man/man1/quillmere.1.gz ./usr/share/man/man1/qmxc.1.gz \
    ./usr/share/doc/quillmere/copyright ./usr/share/doc/quillmere/changelog.gz; do
    grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done
! grep -q qmx_preview.htm <<<"$contents" || fail "package holds a preview page"
# The desktop's caches belong to the machine, rebuilt there by the packages' triggers.
! grep -qE 'share/mime/[^p]|mimeinfo.cache' <<<"$contents" || fail "package holds a desktop cache"

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6help6 qt6-qpa-plugins libqt6sql6-sqlite; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if grep -qxF ./usr/lib/quillmere/quillmere_webengine.so <<<"$contents"; then
    grep -q libqt6webenginewidgets6 <<<"$depends" || fail "Depends lacks the browser engine"
fi
grep -qxF ./usr/lib/quillmere/Preview/handanim.gif <<<"$contents" ||
    [ ! -e "$build/bin/Preview/handanim.gif" ] || fail "package lacks the preview picture"
[ "$(dpkg-deb -f "$deb" Package)" = quillmere ] || fail "package name"
# No maintainer scripts: the desktop's caches are refreshed by other packages' triggers, and
# nothing of the package is a system library for ldconfig.
scripts="$(dpkg-deb -I "$deb" | grep -oE '\b(pre|post)(inst|rm)\b' || true)"
[ -z "$scripts" ] || fail "package has maintainer scripts: $scripts"

# Debian's own checks: no error and no warning.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
        { cat "$work/lintian.txt"; fail "lintian"; }
    cat "$work/lintian.txt"
else
    echo "lintian is not installed: the package's Debian checks were skipped"
fi
echo "package OK: $(basename "$deb")"
