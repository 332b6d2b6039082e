#pragma once
// The uncompressed bottom-up 24-bit BMP file image of a picture.
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace rt::picture {

std::size_t bmp_file_size(int width, int height);

// Writes bmp_file_size(width, height) bytes of the file image of an RGB32 image.
void write_bmp_file(const QImage& image, uint8_t* out);

}  // namespace rt::picture
