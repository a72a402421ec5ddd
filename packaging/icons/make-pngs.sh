#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the icon's PNG sizes from almavera.svg again after the SVG changes (needs
# rsvg-convert, Debian's librsvg2-bin). The PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" almavera.svg -o "almavera-$size.png"
done
