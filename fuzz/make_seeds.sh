#!/bin/sh
# Makes the fuzz targets' seed folders in DIR, one named after each target: small BMP
# files of every kind ImageMagick writes, JPEG files of the kinds cjpeg writes, a
# month-grid setting, and the year texts kept beside this script.
#   make_seeds.sh DIR
set -eu
out=$1
bmp_dir=$out/fuzz_bmpreader jpeg_dir=$out/fuzz_jpegreader dates_dir=$out/fuzz_setdateelement
mkdir -p "$bmp_dir" "$jpeg_dir" "$dates_dir"
cp -R "$(dirname "$0")/seeds/." "$out/"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 12x7 -seed 3 plasma:fractal "$work/small.ppm"
convert -size 40x30 -seed 5 plasma:fractal "$work/larger.ppm"

bmp() { name=$1 format=$2; shift 2; convert "$work/small.ppm" "$@" "$format:$bmp_dir/$name.bmp"; }
bmp rgb24 BMP3
bmp v5-rgb24 BMP
bmp os2-rgb24 BMP2
bmp os2-4bit BMP2 -colors 12
bmp bitfields565 BMP -define bmp:subtype=RGB565
bmp bitfields555 BMP -define bmp:subtype=RGB555
bmp bitfields32 BMP -alpha on
bmp palette8 BMP3 -colors 200 -type Palette -compress None
bmp rle8 BMP3 -colors 200 -type Palette -compress RLE
bmp palette4 BMP3 -colors 12 -type Palette -compress None
bmp mono BMP3 -monochrome

jpeg() { name=$1; source=$2; shift 2; cjpeg "$@" -outfile "$jpeg_dir/$name.jpg" "$source"; }
jpeg baseline "$work/small.ppm" -quality 90 -baseline
jpeg progressive "$work/larger.ppm" -progressive
jpeg grey "$work/larger.ppm" -grayscale
jpeg optimised "$work/small.ppm" -optimize -sample 1x1
jpeg restarts "$work/larger.ppm" -restart 1B -sample 2x1
jpeg arithmetic "$work/small.ppm" -arithmetic
jpeg float "$work/larger.ppm" -dct float -quality 30
convert "$work/small.ppm" -colorspace CMYK "$jpeg_dir/cmyk.jpg"
head -c 300 "$jpeg_dir/progressive.jpg" >"$jpeg_dir/cut-short.jpg"

# The month-grid target reads its settings through FuzzedDataProvider; any bytes start it.
printf '\001\003\000\001\001\002\000\005\001\001\001\000\007\320\007' >"$dates_dir/settings"

# The PDF page takes every picture the readers take.
mkdir -p "$out/fuzz_pdfpicture"
cp "$bmp_dir"/*.bmp "$jpeg_dir"/*.jpg "$out/fuzz_pdfpicture/"
