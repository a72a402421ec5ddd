#!/usr/bin/env bash
# Takes the README's screenshot: the program started on a private Xvfb with an Italian
# desktop, its portrait window photographed as it stands (docs/screenshot.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/src/app/almavera}
out=${2:-$root/docs/screenshot.png}

# Both are named by the clean-up, which also runs when the script stops before starting them.
xvfb=""
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT

# A display is free when neither its socket nor its lock file exists: a server that
# died leaves its lock behind, and a new one refuses that display.
display=95
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }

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
