#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

QM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QM_BUILD="$QM_ROOT/build"

# Everything the build, the tests and the benchmarks need on a fresh Debian machine.
QM_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick hyperfine fonts-dejavu-core fonts-liberation2 xdg-utils
)
# Each feature that needs more adds its own line below, with the reason.
QM_PACKAGES+=( libxcb1-dev ) # colour capture reads the X screen through xcb directly
QM_PACKAGES+=( x11-xserver-utils ) # xrandr splits the test X server into two monitors for the capture tests
QM_PACKAGES+=( libxcb-xfixes0-dev ) # the capture tests read back the pointer picture the X server shows
QM_PACKAGES+=( weston qt6-wayland dbus-daemon ) # capture as a Wayland client: headless compositor, Qt's Wayland plugin, a private session bus
QM_PACKAGES+=( qt6-documentation-tools libqt6sql6-sqlite ) # qhelpgenerator builds the help file; the help engine reads it through SQLite
QM_PACKAGES+=( desktop-file-utils appstream dpkg-dev ) # validating the desktop entry and metainfo; dpkg-shlibdeps for the .deb
# The preview window's browser engine (built as a module of its own, loaded at the first preview).
QM_PACKAGES+=( qt6-webengine-dev )
# The browser tests render the modern style sheet in today's browsers and read their screenshots.
QM_PACKAGES+=( chromium firefox-esr )
# End-to-end roads: a real window manager, the clipboard and window lookup from outside.
QM_PACKAGES+=( openbox xclip x11-utils python3 )
# The screen-reader test walks the program's accessibility tree over AT-SPI on a private bus.
QM_PACKAGES+=( python3-pyatspi at-spi2-core )
# The package test checks the .deb with Debian's own checker.
QM_PACKAGES+=( lintian )
# The file-type test asks the desktop what a design file is: xdg-mime through gio, the MIME database.
QM_PACKAGES+=( libglib2.0-bin shared-mime-info )

qm_missing_packages() {
    local p missing=()
    for p in "${QM_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

qm_install() {
    local missing
    missing="$(qm_missing_packages)"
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

qm_build() {
    if [ ! -f "$QM_BUILD/build.ninja" ]; then
        cmake -S "$QM_ROOT" -B "$QM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$QM_BUILD" --parallel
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
