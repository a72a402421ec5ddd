#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the private CUPS server that start.sh started in DIR.
set -eu

[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
pidfile=$1/cupsd.pid.started
[ -f "$pidfile" ] || { echo "$0: no server started in $1" >&2; exit 1; }
pid=$(cat "$pidfile")
if kill "$pid" 2>/dev/null; then
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
fi
rm -f "$pidfile"
