#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

QM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# ./test.sh builds everything in build/ (the Release configuration that packagers and
# bench/run.sh use, with warnings as errors); ./run.sh builds the program alone in build-run/.
QM_BUILD="$QM_ROOT/build"
QM_RUN_BUILD="$QM_ROOT/build-run"
QM_RELEASE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release)

# What the program needs to build and run (./run.sh installs only these).
QM_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev
    libfontconfig-dev # the font configuration is read ahead of Qt while the display connects
    fonts-dejavu-core fonts-liberation2 # the program's text; the fonts it names fall back to these
    xdg-utils # xdg-open: documents and web addresses open in the desktop's own programs
)
# Each feature that needs more adds its own line below, with the reason.
QM_PACKAGES+=( libxcb1-dev ) # colour capture reads the X screen through xcb directly
QM_PACKAGES+=( qt6-wayland ) # colour capture as a Wayland client, through the desktop portal
QM_PACKAGES+=( qt6-documentation-tools libqt6sql6-sqlite ) # qhelpgenerator builds the help file; the help engine reads it through SQLite
QM_PACKAGES+=( qt6-webengine-dev ) # the preview window's browser engine, a module loaded at the first preview

# What the tests and the benchmarks add (./test.sh and bench/run.sh install these as well).
QM_TEST_PACKAGES=(
    libgtest-dev # the core's tests
    clang libclang-rt-14-dev # the sanitizer build and the fuzzer
    xvfb xauth xdotool imagemagick # window tests on a private X server, pointer and keys, screen pixels
)
QM_TEST_PACKAGES+=( x11-xserver-utils ) # xrandr splits the test X server into two monitors for the capture tests
QM_TEST_PACKAGES+=( libxcb-xfixes0-dev ) # the capture tests read back the pointer picture the X server shows
QM_TEST_PACKAGES+=( weston dbus-daemon ) # capture as a Wayland client: a headless compositor and a private session bus
QM_TEST_PACKAGES+=( desktop-file-utils appstream dpkg-dev ) # validating the desktop entry and metainfo; dpkg-shlibdeps for the .deb
QM_TEST_PACKAGES+=( chromium firefox-esr ) # the modern style sheet rendered in today's browsers
QM_TEST_PACKAGES+=( openbox xclip x11-utils python3 ) # end-to-end roads: a window manager, the clipboard, window lookup
QM_TEST_PACKAGES+=( libbenchmark-dev hyperfine ) # reading speed of old pages (Google Benchmark) and qmxc's wall time
QM_TEST_PACKAGES+=( ripgrep ) # the site benchmark reads a site beside rg, the fastest search there is
QM_TEST_PACKAGES+=( python3-pyatspi at-spi2-core ) # the screen-reader test walks the accessibility tree over AT-SPI on a private bus
QM_TEST_PACKAGES+=( man-db groff-base bsdextrautils ) # the manual-page test renders the pages with man and reads them through col
QM_TEST_PACKAGES+=( lintian ) # the package test checks the .deb with Debian's own checker
QM_TEST_PACKAGES+=( libglib2.0-bin shared-mime-info ) # the file-type test asks the desktop what a design file is (xdg-mime through gio)
QM_TEST_PACKAGES+=( acl ) # setfacl and getfacl: the file-layer tests give a page an ACL and a folder a default ACL, and check a replacement keeps the one and sheds the other

# Prints which of the packages named as arguments are not installed.
qm_missing_packages() {
    local p missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

# Installs the program's packages, and with "tests" the test packages too.
qm_install() {
    local missing wanted=("${QM_PACKAGES[@]}")
    [ "${1:-}" = tests ] && wanted+=("${QM_TEST_PACKAGES[@]}")
    missing="$(qm_missing_packages "${wanted[@]}")"
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: $missing" >&2; exit 1; }
        sudo="sudo"
    fi
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
}

# Builds DIR with the CMake options that follow it, configuring it when it is new or was
# configured with other options (so a later run never builds with a stale configuration).
qm_build() {
    local dir="$1"
    shift
    local options="$*"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.qm-options" 2>/dev/null)" != "$options" ]; then
        cmake -S "$QM_ROOT" -B "$dir" -G Ninja "$@"
        printf '%s' "$options" >"$dir/.qm-options"
    fi
    cmake --build "$dir" --parallel
}

qm_have_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# Runs every test of a build tree, under Xvfb when there is no display.
qm_ctest() {
    local dir="$1"
    if qm_have_display; then
        (cd "$dir" && ctest --output-on-failure --timeout 300)
    else
        xvfb-run -a -s "-screen 0 1024x768x24" \
            bash -c "cd '$dir' && ctest --output-on-failure --timeout 300"
    fi
}
