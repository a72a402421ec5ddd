#!/bin/sh
# Makes the fuzz targets' seed folders in DIR, one named after each target: small BMP
# files of every kind ImageMagick writes, JPEG files of the kinds cjpeg writes and
# photos as cameras write them (an EXIF orientation, an embedded ICC profile), EXIF
# blocks, colour profiles from colord-data and Ghostscript, the things a picture's name
# may stand for, a month-grid setting, and the year texts kept beside this script.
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
bmp v5-profile BMP -profile /usr/share/color/icc/ghostscript/a98.icc
bmp v5-profile-palette BMP -colors 12 -type Palette -profile /usr/share/color/icc/ghostscript/a98.icc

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

# Photos as cameras and phones write them: EXIF orientation, embedded profile.
icc=/usr/share/color/icc
cp "$jpeg_dir/baseline.jpg" "$work/oriented.jpg"
exiftool -q -overwrite_original -n -Orientation=6 -Make=Phone -Model=Seed \
    -ThumbnailImage'<='"$jpeg_dir/baseline.jpg" "$work/oriented.jpg"
cp "$work/oriented.jpg" "$jpeg_dir/oriented.jpg"
convert "$work/small.ppm" -profile "$icc/colord/AdobeRGB1998.icc" "$jpeg_dir/adobe-rgb.jpg"
convert "$work/small.ppm" -profile "$icc/ghostscript/a98.icc" -quality 60 "$jpeg_dir/a98.jpg"
convert "$work/small.ppm" -colorspace Gray -profile "$icc/ghostscript/sgray.icc" "$jpeg_dir/grey-profile.jpg"
convert "$work/oriented.jpg" -profile "$icc/colord/ProPhotoRGB.icc" "$jpeg_dir/oriented-prophoto.jpg"
exiftool -q -overwrite_original -n -Orientation=8 "$jpeg_dir/oriented-prophoto.jpg"

# The photo formats, each file after the byte that picks its reader: 0 HEIF, 1 WebP,
# 2 PNG, 3 TIFF, 4 JPEG XL.
photo_dir=$out/fuzz_photoformats
mkdir -p "$photo_dir"
convert "$work/small.ppm" -alpha set -channel A -fx 'i/w' "PNG32:$work/alpha.png"
convert "$work/small.ppm" -depth 8 "$work/small.png"
convert "$work/larger.ppm" -depth 16 "$work/deep.png"
photo() { name=$1 reader=$2 file=$3; { printf "\\$reader"; cat "$file"; } >"$photo_dir/$name"; }
heif-enc -q 50 -o "$work/small.heic" "$work/small.png" >/dev/null && photo heic 000 "$work/small.heic"
heif-enc -q 50 -o "$work/alpha.heic" "$work/alpha.png" >/dev/null && photo heic-alpha 000 "$work/alpha.heic"
avifenc -s 10 "$work/small.png" "$work/small.avif" >/dev/null && photo avif 000 "$work/small.avif"
cwebp -quiet "$work/small.png" -o "$work/small.webp" && photo webp 001 "$work/small.webp"
cwebp -quiet -lossless "$work/alpha.png" -o "$work/alpha.webp" && photo webp-lossless-alpha 001 "$work/alpha.webp"
photo png 002 "$work/small.png"
photo png-alpha 002 "$work/alpha.png"
photo png-deep 002 "$work/deep.png"
convert "$work/small.ppm" -profile "$icc/colord/AdobeRGB1998.icc" -compress lzw "$work/adobe.tiff"
photo tiff-profile 003 "$work/adobe.tiff"
convert "$work/larger.ppm" -depth 16 -compress zip "$work/deep.tiff" && photo tiff-deep 003 "$work/deep.tiff"
cjxl --quiet "$work/small.png" "$work/small.jxl" && photo jxl 004 "$work/small.jxl"
cjxl --quiet -d 0 "$work/alpha.png" "$work/alpha.jxl" && photo jxl-lossless-alpha 004 "$work/alpha.jxl"

# The same pictures as files named by the user, and the photos' header alone.
for target in fuzz_bmpfile fuzz_jpegfile fuzz_jpegframe fuzz_jpegprimaryimage; do mkdir -p "$out/$target"; done
cp "$bmp_dir"/* "$out/fuzz_bmpfile/"
cp "$jpeg_dir"/* "$out/fuzz_jpegfile/"
cp "$jpeg_dir"/* "$out/fuzz_jpegframe/"
cp "$jpeg_dir"/* "$out/fuzz_jpegprimaryimage/"

# EXIF blocks as an APP1 marker holds them: the header, then the TIFF data.
exif_dir=$out/fuzz_exiforientation
mkdir -p "$exif_dir"
for photo in oriented oriented-prophoto; do
    { printf 'Exif\000\000'; exiftool -b -EXIF "$jpeg_dir/$photo.jpg"; } >"$exif_dir/$photo"
done
printf 'Exif\000\000II*\000\010\000\000\000\001\000\022\001\003\000\001\000\000\000\006\000\000\000\000\000\000\000' \
    >"$exif_dir/intel"
printf 'Exif\000\000MM\000*\000\000\000\010\000\001\001\022\000\003\000\000\000\001\000\003\000\000\000\000\000\000' \
    >"$exif_dir/motorola"

# Colour profiles, each followed by the byte that picks the picture converted: 0 colour,
# 1 colour for an 8-bit display, 2 grey, 3 colour of 32 bits.
profile_dir=$out/fuzz_srgbconversion
mkdir -p "$profile_dir"
profile() { { cat "$icc/$1"; printf "\\$3"; } >"$profile_dir/$2"; }
profile sRGB.icc srgb 000
profile ghostscript/srgb.icc srgb-v4 001
profile ghostscript/a98.icc a98 000
profile compatibleWithAdobeRGB1998.icc adobe-compatible 001
profile LStar-RGB.icc lstar 000
profile colord/AdobeRGB1998.icc adobe-32-bits 003
profile CineonLog_M.icc cineon 000
profile ghostscript/sgray.icc sgray 002
profile Gray-CIE_L.icc grey-lstar 002

# What a picture's name may stand for: the kind (0 a regular file, 1 a named pipe, 2 a
# link to /dev/zero, 3 to /dev/null, 4 to nothing, 5 a folder, 6 a link to a regular
# file), the allowance in 4-byte units, then the regular file's contents.
file_dir=$out/fuzz_regularfile
mkdir -p "$file_dir"
for kind in 0 1 2 3 4 5 6; do printf "\\00$kind\\020some contents" >"$file_dir/kind$kind"; done
printf '\000\001more than four bytes' >"$file_dir/too-large"

# The month-grid target reads its settings through FuzzedDataProvider; any bytes start it.
printf '\001\003\000\001\001\002\000\005\001\001\001\000\007\320\007' >"$dates_dir/settings"

# The PDF page takes every picture the readers take.
mkdir -p "$out/fuzz_pdfpicture"
cp "$bmp_dir"/*.bmp "$jpeg_dir"/*.jpg "$out/fuzz_pdfpicture/"
# Small files that declare huge pictures: an RLE8 BMP of 26800 x 26800 pixels that ends
# at once, and the grey JPEG with a frame of 32000 x 32000.
python3 - "$out/fuzz_pdfpicture" "$jpeg_dir/grey.jpg" <<'PYTHON'
import struct, sys
folder, grey = sys.argv[1], open(sys.argv[2], 'rb').read()
table = b''.join(bytes((i, i, i, 0)) for i in range(256))
header = struct.pack('<IiiHHIIiiII', 40, 26800, 26800, 1, 8, 1, 2, 0, 0, 0, 0)
offset = 14 + len(header) + len(table)
open(folder + '/declares-26800.bmp', 'wb').write(b'BM' + struct.pack('<IHHI', offset + 2, 0, 0, offset) + header + table + b'\x00\x01')
frame = grey.find(b'\xff\xc0')
open(folder + '/declares-32000.jpg', 'wb').write(grey[:frame + 5] + struct.pack('>HH', 32000, 32000) + grey[frame + 9:])
PYTHON
# The scan count: the JPEG seeds, and the progressive one with its last scan repeated
# past the bound.
mkdir -p "$out/fuzz_jpegscanlimit"
cp "$jpeg_dir"/*.jpg "$out/fuzz_jpegscanlimit/"
python3 - "$jpeg_dir/progressive.jpg" "$out/fuzz_jpegscanlimit/scans-120.jpg" <<'PYTHON'
import sys
jpeg = open(sys.argv[1], 'rb').read()
last = jpeg.rfind(b'\xff\xda')
scans = jpeg.count(b'\xff\xda')
open(sys.argv[2], 'wb').write(jpeg[:-2] + jpeg[last:-2] * (120 - scans) + jpeg[-2:])
PYTHON
