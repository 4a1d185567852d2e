#!/usr/bin/env bash
# Installs the build into a temporary prefix and asks the desktop, as a file manager does, what
# a design file is and which program opens it: the install refreshes the MIME database and the
# desktop entries' cache under the prefix, and xdg-mime answers through gio (a GNOME desktop).
# Usage: test_mime.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in xdg-mime gio update-mime-database; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "install"; }
[ -s "$prefix/share/mime/mime.cache" ] || fail "the install left no MIME database under the prefix"
[ -s "$prefix/share/applications/mimeinfo.cache" ] || fail "the install left no desktop cache"

# The prefix's data first, the system's after it, as a user's own data directory stands.
export XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
cd "$work"
printf 'qmxnoneC0C0C0C0C0C0000000000000FFFFFFFFFFFFC0C0C0C0C0C0808080808080000000000000E0E0E0E0E0E0' >design.qmx
cp design.qmx design-without-extension
printf 'qmxbaseFF80000080FF' >base.qmx
printf 'hello\n' >notes.txt

type_of() { xdg-mime query filetype "$1"; }
while read -r file want; do
    got="$(type_of "$file")"
    [ "$got" = "$want" ] || fail "$file is $got, expected $want"
done <<'TABLE'
design.qmx application/x-quillmere
base.qmx application/x-quillmere
design-without-extension application/x-quillmere
notes.txt text/plain
TABLE

default="$(xdg-mime query default application/x-quillmere)"
[ "$default" = example.quillmere.Quillmere.desktop ] || fail "design files open with '$default'"
grep -qx 'Exec=quillmere %f' "$prefix/share/applications/example.quillmere.Quillmere.desktop" ||
    fail "the desktop entry takes no file"
echo "file type OK"
