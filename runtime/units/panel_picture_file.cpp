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
    int64_t percent = std::max<int64_t>(-static_cast<int64_t>(requested), 10);
    return static_cast<int32_t>((source * percent + 50) / 100);
}

OwnedBytes picture_file(const QImage& shot, int32_t width, int32_t height) {
    QSize target(capture_extent(width, shot.width()), capture_extent(height, shot.height()));
    if (target.width() <= 0 || target.height() <= 0)
        return OwnedBytes();
    QImage sized = target == shot.size() ? shot : picture::area_resample(shot, target);
    std::size_t length = picture::bmp_file_size(target.width(), target.height());
    auto* file = static_cast<ByteSet*>(sized.isNull() ? nullptr : heap_try_alloc(sizeof(ByteSet) + length));
    if (!file)
        return OwnedBytes();
    file->dimensions = 1;
    file->length = static_cast<uint32_t>(length);
    picture::write_bmp_file(sized, file->data());
    return OwnedBytes(file);
}

}  // namespace rt
