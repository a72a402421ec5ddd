#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshot: the program started on a private Xvfb with an Italian
# desktop, its portrait window photographed as it stands (docs/screenshot.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/src/app/almavera}
out=${2:-$root/docs/screenshot.png}

source "$root/scripts/xvfb.sh"

# All three are named by the clean-up, which also runs when the script stops before
# starting them.
xvfb_pid=""
app=""
work=$(mktemp -d /tmp/almavera-screenshot.XXXXXX)
trap 'kill $app $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb "$work" -screen 0 1024x768x24
export DISPLAY=$xvfb_display

LANG=it_IT.UTF-8 "$program" &
app=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Mesario$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the program's window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$window" "png:$out"
echo "$out"
