/*
 * Makes a BMP file of a shot in one heap block: the target size is settled first, then the pixels
 * are resampled if needed, and the block is allocated before the file is written into it.
 */
#include "panel_picture_file.h"

#include <algorithm>

#include "picture/bmp_file.h"
#include "picture/resample.h"

namespace rt {

int32_t capture_extent(int32_t requested, int32_t source) {
    if (requested > 0)
        return requested;
    if (requested == 0)
        return source;
    // Widened before negating, since -INT32_MIN overflows 32 bits. A request of -50 on 101 pixels
    // gives (5050 + 50) / 100 = 51.
    int64_t percent = std::max<int64_t>(-static_cast<int64_t>(requested), 10);
    int64_t extent = (source * percent + 50) / 100;
    return extent > INT32_MAX ? 0 : static_cast<int32_t>(extent);  // too large to make: no picture
}

OwnedByteSet picture_file(const QImage& shot, int32_t width, int32_t height) {
    QSize target(capture_extent(width, shot.width()), capture_extent(height, shot.height()));
    if (target.width() <= 0 || target.height() <= 0)
        return OwnedByteSet();
    QImage sized = target == shot.size() ? shot : picture::area_resample(shot, target);
    ByteSet* file =
        sized.isNull() ? nullptr
                       : heap_try_byte_set(picture::bmp_file_size(target.width(), target.height()));
    if (!file)
        return OwnedByteSet();
    picture::write_bmp_file(sized, file->data());
    return OwnedByteSet(file);
}

}  // namespace rt
