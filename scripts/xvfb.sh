# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start a private X server.
#
# start_xvfb DIR [XVFB_OPTION...]: starts Xvfb, logging to DIR/xvfb.log, on a display
# number that the server chooses itself, and sets xvfb_pid and xvfb_display (":N") once
# it accepts clients. A script cannot choose the number by looking for free sockets and
# lock files: inside a chroot or container it sees neither those of the machine's other
# servers nor, for servers started with -displayfd, any lock file, while the abstract
# sockets that X clients try first are the machine's own. Xvfb knows which numbers it can
# listen on, and it writes the one it took to the given descriptor when it is ready.
start_xvfb() {
    local dir=$1 number=""
    shift
    rm -f "$dir/displayfd"
    mkfifo -m 600 "$dir/displayfd"
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The fifo ends without a number if the server dies first.
    read -r -t 30 number <"$dir/displayfd" || true
    rm -f "$dir/displayfd"
    if [ -z "$number" ]; then
        echo "Xvfb did not start:" >&2
        tail -n 20 "$dir/xvfb.log" >&2
        kill "$xvfb_pid" 2>/dev/null || true
        return 1
    fi
    xvfb_display=":$number"
}
