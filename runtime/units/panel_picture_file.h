#pragma once
// The BMP file image that the drawing panel makes of what it shows.
#include <QImage>

#include "core/text.h"

namespace rt {

// The size of a picture in one direction: 0 the source's, -p p percent of it
// (at least 10, halves rounded up), a positive size as given.
int32_t capture_extent(int32_t requested, int32_t source);

// The shot at the requested size, stretched by area averaging where it differs;
// null when the size comes to 0 or less or the file cannot be made.
OwnedByteSet picture_file(const QImage& shot, int32_t width, int32_t height);

}  // namespace rt
