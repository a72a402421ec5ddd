#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the tests: the widget and rendering tests
# on Qt's offscreen platform, those that need a real X server (label x11) under a
# private Xvfb, and the printing tests against a private CUPS server with a PDF printer.
#
#   bash scripts/test.sh                 everything, in four passes side by side, each on
#                                        an X server and a CUPS server of its own: the whole
#                                        suite in the normal build and in the sanitizer build
#                                        (which also gives each fuzz target a short run), on a
#                                        bare X server; and the real-X tests again under
#                                        openbox, all of them in the normal build and the
#                                        window-manager test in the sanitizer build; and
#                                        the window-manager test's frame checks under icewm.
#   bash scripts/test.sh ARGUMENT...     the normal build only, and one ctest run with these
#                                        arguments (-R tst_pagewindow, -L x11, ...) under
#                                        openbox, as on a user's desktop.
#
# Stops every process it started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"
source "$root/scripts/xvfb.sh"

if [ $# -eq 0 ]; then
    install_missing "${build_packages[@]}" "${runtime_packages[@]}" "${check_packages[@]}" "${test_packages[@]}" "${sanitizer_packages[@]}"
    build_almavera "$root" "$root/build"
    build_sanitized "$root" "$root/build-sanitize"
else
    install_missing "${build_packages[@]}" "${runtime_packages[@]}" "${check_packages[@]}" "${test_packages[@]}"
    build_almavera "$root" "$root/build"
fi

work=$(mktemp -d /tmp/almavera-test.XXXXXX)
# The print spooler's filters run as lp and must reach the spool folders inside.
chmod 755 "$work"
passes=() managers=() servers=() spoolers=()
cleanup() {
    local pid dir
    for pid in "${passes[@]}" "${managers[@]}" "${servers[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    for dir in "${spoolers[@]}"; do "$root/scripts/cups/stop.sh" "$dir" >/dev/null 2>&1; done
    rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY

# on_desktop NAME bare|openbox|icewm COMMAND...: starts a private X server (framed by
# that window manager if asked) and a CUPS server with its PDF printer for this command alone, then runs the
# command in the background with its output in $work/NAME.log. Real input on one X
# server wants one test at a time; on servers of their own, passes do not meet.
on_desktop() {
    local name=$1 manager=$2 dir="$work/$1" display
    shift 2
    mkdir -p "$dir" && mkdir -m 700 "$dir/runtime"
    # A desktop's server lives as long as the session: without -noreset, Xvfb starts
    # itself anew whenever its last client goes, and a program that connects just then,
    # between two tests on the bare server, is turned away.
    start_xvfb "$dir" -noreset -screen 0 1600x1200x24
    servers+=("$xvfb_pid")
    display=$xvfb_display
    if [ "$manager" != bare ]; then
        # It frames every window from here on; it is up once the root names its check window.
        if [ "$manager" = openbox ]; then
            DISPLAY="$display" openbox --sm-disable >"$dir/$manager.log" 2>&1 &
        else
            DISPLAY="$display" "$manager" >"$dir/$manager.log" 2>&1 &
        fi
        managers+=($!)
        for _ in $(seq 100); do
            DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    fi
    "$root/scripts/cups/start.sh" "$dir/cups" >/dev/null
    spoolers+=("$dir/cups")
    DISPLAY="$display" CUPS_SERVER="$dir/cups/cups.sock" XDG_RUNTIME_DIR="$dir/runtime" \
        "$@" >"$work/$name.log" 2>&1 &
    passes+=($!)
}

# The passes' outputs, one after the other as they were started; fails if any pass did.
report() {
    local status=0 index=0 name
    for name in "$@"; do
        wait "${passes[$index]}" || status=1
        echo "== $name"
        cat "$work/$name.log"
        index=$((index + 1))
    done
    return $status
}

if [ $# -gt 0 ]; then
    on_desktop "Tests under openbox" openbox ctest --test-dir "$root/build" --output-on-failure "$@"
    report "Tests under openbox"
    exit
fi

# What a dialog's frame offers is the manager's: the frame checks again under icewm. This
# pass is reported first, so that the command's output ends with ctest's summary.
on_desktop "Dialog frames under icewm" icewm "$root/build/tests/x11/tst_windowmanager" \
    infoDialogCloseRequest dialogsOfferOnlyWhatTheyDo portraitWindowNotMaximised
# Two suites at once: each takes half the cores.
jobs=$(( ($(nproc) + 1) / 2 ))
on_desktop "Tests in build" bare ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
# The fuzz targets' runs, each of a fixed time, come last and one more at a time: by
# then the normal build's pass has ended, and its share of the cores is free.
on_desktop "Tests in build-sanitize" bare sh -c "
    ctest --test-dir '$root/build-sanitize' --output-on-failure -j$jobs -LE '^fuzz\$'; others=\$?
    ctest --test-dir '$root/build-sanitize' --output-on-failure -j$((jobs + 1)) -L '^fuzz\$' || exit 1
    exit \$others"
on_desktop "Real-X tests under openbox" openbox sh -c "
    ctest --test-dir '$root/build' --output-on-failure -L x11; normal=\$?
    ctest --test-dir '$root/build-sanitize' --output-on-failure -L x11 -R '^tst_windowmanager\$' || exit 1
    exit \$normal"
report "Dialog frames under icewm" "Tests in build" "Tests in build-sanitize" "Real-X tests under openbox"
