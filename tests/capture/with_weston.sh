#!/usr/bin/env bash
# Runs a test as a native Wayland client of a headless Weston, on a private D-Bus session bus.
# Skips (77) where the machine has no Weston or D-Bus, or Weston cannot start here.
set -euo pipefail
for tool in weston dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
runtime="$(mktemp -d)"
chmod 700 "$runtime"
compositor=""
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$runtime"
socket="quillmere-test-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "SKIP: Weston's headless back end does not start here:"
    cat "$runtime/weston.log"
    exit 77
fi
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
unset DISPLAY
dbus-run-session -- "$@"
