# Sourced by the wrappers of tests that need an X server of their own with a given screen:
# qm_own_xvfb WxHxDEPTH starts it on a free display, exports DISPLAY, and stops it when the
# script exits. -noreset keeps the server's state (RandR monitors) when the last client leaves.
qm_own_xvfb() {
    qm_xvfb_work="$(mktemp -d)"
    qm_xvfb_server=""
    trap 'qm_own_xvfb_stop' EXIT
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$1" 3>"$qm_xvfb_work/display" \
        2>"$qm_xvfb_work/xvfb.log" &
    qm_xvfb_server=$!
    for _ in $(seq 100); do
        [ -s "$qm_xvfb_work/display" ] && break
        sleep 0.1
    done
    [ -s "$qm_xvfb_work/display" ] || { echo "Xvfb did not start:"; cat "$qm_xvfb_work/xvfb.log"; exit 1; }
    DISPLAY=":$(head -n1 "$qm_xvfb_work/display")"
    export DISPLAY
}

qm_own_xvfb_stop() {
    [ -n "$qm_xvfb_server" ] && kill "$qm_xvfb_server" 2>/dev/null && wait "$qm_xvfb_server" 2>/dev/null
    rm -rf "$qm_xvfb_work"
}
