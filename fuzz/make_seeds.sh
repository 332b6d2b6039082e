#!/bin/sh
# Makes each fuzz target's seed corpus from pictures that encoders not ours write:
# the decoders' test files, and variants the tests do not need but the fuzzers
# should start from. Usage: make_seeds.sh OUTPUT_DIR
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=$1
made=$out/made
sh "$here/../tests/fixtures/make_picture_fixtures.sh" "$made"
cd "$made"

im=convert-im6.q16
command -v "$im" >/dev/null 2>&1 || im=convert

"$im" colours.ppm PNG8:png_palette.png
"$im" colours.ppm -colorspace Gray -depth 8 PNG:png_grey.png
"$im" mono.ppm -type Bilevel PNG:png_1bit.png
"$im" png_alpha.png -colorspace Gray PNG:png_grey_alpha.png
"$im" png_alpha.png PNG64:png_16bit.png
"$im" colours.ppm -interlace PNG PNG24:png_interlaced.png
pamtopng colours.ppm >png_pamtopng.png

pnmtojpeg -restart=2 photo.ppm >jpeg_restart.jpg
pnmtojpeg -arithmetic photo.ppm >jpeg_arithmetic.jpg
pnmtojpeg -sample=1x1,1x1,1x1 -optimize photo.ppm >jpeg_444.jpg
"$im" photo.ppm -sampling-factor 2x2 -quality 80 jpeg_420.jpg
# Big enough that fitting it to the panel decodes at a reduced scale.
"$im" photo.ppm -scale 2000% -quality 30 -interlace Plane jpeg_progressive_large.jpg

"$im" -delay 20 quads.ppm mono.ppm -loop 0 gif_animated.gif
"$im" quads.ppm -comment "form" gif_comment.gif
pamtogif colours.ppm >gif_pamtogif.gif 2>/dev/null

ppmtobmp -bpp 24 colours.ppm >bmp24_netpbm.bmp 2>/dev/null

"$im" colours.ppm -type TrueColor PCX:pcx24_planes.pcx

"$im" -size 16x16 xc:'#FFFFFF' -fill '#000000' -draw 'rectangle 0,0 7,7' PNG32:icon_mono_16.png
icotool -c -o icon_1bit.ico -b 1 icon_mono_16.png
icotool -c -o icon_4bit.ico -b 4 icon_24.png
icotool -c --cursor -X 1 -Y 1 -o cursor_sizes.cur -b 8 icon_16.png -b 32 icon_32.png

# By what each target reads; the recognising target reads them all.
seed() {
    dir=$out/$1
    shift
    mkdir -p "$dir"
    cp "$@" "$dir"
}
seed bmp *.bmp
seed jpeg *.jpg
seed png *.png
seed ico *.ico
seed cur *.cur
seed gif *.gif
seed pcx *.pcx
seed picture *.bmp *.jpg *.png *.ico *.cur *.gif *.pcx
