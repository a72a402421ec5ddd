#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Almavera on the current display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"

install_missing "${build_packages[@]}" "${runtime_packages[@]}"
# The program alone: the tests and benchmarks are built by the test command.
configure_almavera "$root" "$root/build"
cmake --build "$root/build" -j"$(nproc)" --target almavera

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Almavera is built ($root/build/src/app/almavera) but there is no display to show it on:" >&2
    echo "run this command from a desktop session (DISPLAY or WAYLAND_DISPLAY must be set)." >&2
    exit 1
fi
exec "$root/build/src/app/almavera"
