#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the widget and rendering tests
# on Qt's offscreen platform, those that need a real X server under a private Xvfb, and
# the printing tests against a private CUPS server with a PDF printer. The whole suite
# runs twice: in the normal build, then in the sanitizer build, which also gives each
# fuzz target a short run. Stops every process it started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}" "${sanitizer_packages[@]}"
build_almavera "$root" "$root/build"
build_sanitized "$root" "$root/build-sanitize"

work=$(mktemp -d /tmp/almavera-test.XXXXXX)
# The print spooler's filters run as lp and must reach the spool folder inside.
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
xvfb_pid=""
cleanup() {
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

"$root/scripts/cups/start.sh" "$work/cups" >/dev/null
export CUPS_SERVER="$work/cups/cups.sock"

unset WAYLAND_DISPLAY
status=0
for build in build build-sanitize; do
    echo "== Tests in $build"
    ctest --test-dir "$root/$build" --output-on-failure -j"$(nproc)" || status=1
done
exit $status
