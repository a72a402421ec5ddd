#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests: the widget and rendering tests
# on Qt's offscreen platform, those that need a real X server (label x11) under a
# private Xvfb, and the printing tests against a private CUPS server with a PDF printer.
#
#   bash scripts/test.sh                 everything: the whole suite in the normal build,
#                                        then in the sanitizer build (which also gives each
#                                        fuzz target a short run), on a bare X server; then
#                                        the real-X tests again under openbox, all but the
#                                        soak in the normal build and the window-manager test
#                                        in the sanitizer build.
#   bash scripts/test.sh ARGUMENT...     the normal build only, and one ctest run with these
#                                        arguments (-R tst_pagewindow, -L x11, ...) under
#                                        openbox, as on a user's desktop.
#
# Stops every process it started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"

if [ $# -eq 0 ]; then
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${sanitizer_packages[@]}"
    build_almavera "$root" "$root/build"
    build_sanitized "$root" "$root/build-sanitize"
else
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build_almavera "$root" "$root/build"
fi

work=$(mktemp -d /tmp/almavera-test.XXXXXX)
# The print spooler's filters run as lp and must reach the spool folder inside.
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
xvfb_pid=""
openbox_pid=""
stop_openbox() {
    if [ -n "$openbox_pid" ]; then
        kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
        openbox_pid=""
    fi
    return 0
}
cleanup() {
    stop_openbox
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -d "$work/cups" ] && "$root/scripts/cups/stop.sh" "$work/cups" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=":$display"

# openbox frames every window from here on; it is up once the root names its check window.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    return 1
}

"$root/scripts/cups/start.sh" "$work/cups" >/dev/null
export CUPS_SERVER="$work/cups/cups.sock"

unset WAYLAND_DISPLAY
status=0
if [ $# -gt 0 ]; then
    start_openbox
    ctest --test-dir "$root/build" --output-on-failure "$@" || status=1
    exit $status
fi

for build in build build-sanitize; do
    echo "== Tests in $build"
    ctest --test-dir "$root/$build" --output-on-failure -j"$(nproc)" || status=1
done
start_openbox
# The soak's in-process random actions are not the window manager's business, and under
# openbox its activation requests are at times refused; it runs on the bare server in both
# builds.
echo "== Real-X tests in build under openbox"
ctest --test-dir "$root/build" --output-on-failure -L x11 -E '^tst_soak$' || status=1
echo "== Window-manager test in build-sanitize under openbox"
ctest --test-dir "$root/build-sanitize" --output-on-failure -L x11 -R '^tst_windowmanager$' || status=1
stop_openbox
exit $status
