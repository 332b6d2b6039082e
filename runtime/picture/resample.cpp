#include "picture/resample.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

namespace rt::picture {
namespace {

using Span = AreaResampler::Span;

std::vector<Span> make_spans(int source, int target) {
    std::vector<Span> spans;
    spans.reserve(std::size_t(target));
    for (int i = 0; i < target; ++i) {
        const int64_t from = int64_t(i) * source;
        const int64_t to = from + source;
        const int first = int(from / target);
        const int last = int((to - 1) / target);
        if (first == last) {
            spans.push_back({first, last, uint32_t(source), 0});
            continue;
        }
        spans.push_back({first, last, uint32_t((int64_t(first) + 1) * target - from),
                         uint32_t(to - int64_t(last) * target)});
    }
    return spans;
}

// Where red, green and blue lie in a pixel's bytes.
constexpr std::array<std::size_t, 3> argb32_channels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN
                                                           ? std::array<std::size_t, 3>{2, 1, 0}
                                                           : std::array<std::size_t, 3>{1, 2, 3};
constexpr std::array<std::size_t, 3> bgr24_channels{2, 1, 0};

// Unweighted rows are folded into the weighted sums before a byte's sum could pass 16 bits.
constexpr int max_whole_rows = int(UINT16_MAX / 255);
// Sums of 255 × source height must fit in 32 bits.
constexpr int max_source_height = int(UINT32_MAX / 255);

// x / 255, exact for x up to 255 · 255, without a division.
uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A pixel that is not opaque as an icon's mask draws it: XORed onto the background.
QRgb xor_onto(QRgb pixel, QRgb background) { return (pixel ^ background) | 0xFF000000; }

QRgb over(QRgb pixel, QRgb background) {
    const uint32_t a = uint32_t(qAlpha(pixel));
    const uint32_t rest = 255 - a;
    return qRgb(int(div255(uint32_t(qRed(pixel)) * a + uint32_t(qRed(background)) * rest)),
                int(div255(uint32_t(qGreen(pixel)) * a + uint32_t(qGreen(background)) * rest)),
                int(div255(uint32_t(qBlue(pixel)) * a + uint32_t(qBlue(background)) * rest)));
}

// A sum over an area of `area` source units, rounded to the nearest 8-bit value. The sums
// stay below 2^44, where a double quotient rounds no fraction up to the next integer.
int mean(uint64_t sum, uint64_t area) { return int(double(sum + area / 2) / double(area)); }

// Along one axis, the overlap of source pixel s (target units) and target pixel t
// (source units): the weights of the spans, computed from either side.
uint32_t overlap(int64_t s, int64_t t, int64_t source, int64_t target) {
    return uint32_t(std::min((s + 1) * target, (t + 1) * source) -
                    std::max(s * target, t * source));
}

// The target pixels source pixel s overlaps: first .. last.
std::pair<int, int> covered(int64_t s, int64_t source, int64_t target) {
    return {int(s * target / source), int(((s + 1) * target - 1) / source)};
}

QImage as_argb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage resample(const QImage& original, QSize target, std::optional<QColor> background,
                Alpha alpha = Alpha::blend) {
    if (original.isNull() || target.isEmpty())
        return QImage();
    const QImage source = as_argb32(original);
    AreaResampler resampler(source.size(), target, background, RowFormat::argb32, std::nullopt,
                            alpha);
    for (int y = 0; y < source.height() && resampler.ok(); ++y)
        resampler.add_row(source.constScanLine(y));
    return resampler.take();
}

}  // namespace

AreaResampler::AreaResampler(QSize source, QSize target, std::optional<QColor> background,
                             RowFormat format, std::optional<QRgb> unset, Alpha alpha)
    : source_(source), target_(target), pixel_bytes_(format == RowFormat::argb32 ? 4 : 3),
      channels_(format == RowFormat::argb32 ? argb32_channels : bgr24_channels) {
    if (source.isEmpty() || target.isEmpty() || source.height() > max_source_height)
        return;
    if (background && format == RowFormat::argb32) {
        background_ = background->rgb();
        xor_masked_ = alpha == Alpha::mask;
    }
    try {
        if (unset && !start_any_order(*unset))
            return;
        if (!unset && source != target) {
            const std::size_t bytes = pixel_bytes_ * std::size_t(source.width());
            across_ = make_spans(source.width(), target.width());
            down_ = make_spans(source.height(), target.height());
            whole_.resize(bytes);
            edge_.resize(bytes);
        }
        if (background_)
            blend_row_.resize(std::size_t(source.width()));
    } catch (const std::bad_alloc&) {
        return;
    }
    result_ = QImage(target, QImage::Format_RGB32);
}

// A pixel that is not opaque over the background: blended, or XORed under a mask.
QRgb AreaResampler::drawn(QRgb pixel) const {
    return xor_masked_ ? xor_onto(pixel, *background_) : over(pixel, *background_);
}

// The row or run as blended over the background; itself when it is opaque throughout.
const QRgb* AreaResampler::blended(const QRgb* row, int width) {
    QRgb all = 0xFFFFFFFF;
    for (int x = 0; x < width; ++x)
        all &= row[x];
    if (qAlpha(all) == 255)
        return row;
    // The choice made once a row, not once a pixel: this loop is the shrink's hottest.
    const QRgb background = *background_;
    QRgb* out = blend_row_.data();
    if (xor_masked_)
        for (int x = 0; x < width; ++x)
            out[x] = qAlpha(row[x]) == 255 ? row[x] : xor_onto(row[x], background);
    else
        for (int x = 0; x < width; ++x)
            out[x] = qAlpha(row[x]) == 255 ? row[x] : over(row[x], background);
    return out;
}

template <class T>
void AreaResampler::add_weighted(const T* values, uint32_t weight) {
    const std::size_t n = edge_.size();
    uint32_t* edge = edge_.data();
    if (edge_empty_) {
        for (std::size_t i = 0; i < n; ++i)
            edge[i] = weight * values[i];
    } else {
        for (std::size_t i = 0; i < n; ++i)
            edge[i] += weight * values[i];
    }
    edge_empty_ = false;
}

void AreaResampler::add_whole(const uint8_t* bytes) {
    const std::size_t n = whole_.size();
    uint16_t* whole = whole_.data();
    if (whole_rows_ == 0) {
        for (std::size_t i = 0; i < n; ++i)
            whole[i] = bytes[i];
    } else {
        for (std::size_t i = 0; i < n; ++i)
            whole[i] = uint16_t(whole[i] + bytes[i]);
    }
    if (++whole_rows_ == max_whole_rows)
        fold_whole_rows();
}

// Moves the unweighted rows into the weighted sums, with the weight of a whole row.
void AreaResampler::fold_whole_rows() {
    if (whole_rows_ == 0)
        return;
    add_weighted(whole_.data(), uint32_t(target_.height()));
    whole_rows_ = 0;
}

// Sums the finished target row across and stores it.
void AreaResampler::emit_row() {
    fold_whole_rows();
    const uint64_t full = uint64_t(target_.width());
    const uint64_t area = uint64_t(source_.width()) * uint64_t(source_.height());
    const uint32_t* edge = edge_.data();
    const std::size_t step = pixel_bytes_;
    auto* out = reinterpret_cast<QRgb*>(result_.scanLine(next_target_));
    for (int x = 0; x < target_.width(); ++x) {
        const Span& span = across_[std::size_t(x)];
        uint64_t sum[3];
        for (std::size_t c = 0; c < 3; ++c) {
            const uint32_t* channel = edge + channels_[c];
            uint64_t inner = 0;
            for (int s = span.first + 1; s < span.last; ++s)
                inner += channel[step * std::size_t(s)];
            sum[c] = inner * full +
                     uint64_t(span.first_weight) * channel[step * std::size_t(span.first)] +
                     uint64_t(span.last_weight) * channel[step * std::size_t(span.last)];
        }
        out[x] = qRgb(mean(sum[0], area), mean(sum[1], area), mean(sum[2], area));
    }
    edge_empty_ = true;
    ++next_target_;
}

bool AreaResampler::start_any_order(QRgb unset) {
    any_order_ = true;
    const uint64_t sums = uint64_t(target_.width()) * uint64_t(target_.height()) * 3;
    if (sums > uint64_t(SIZE_MAX / sizeof(int64_t)))
        return false;
    sums_.assign(std::size_t(sums), 0);
    run_row_.assign(3 * std::size_t(target_.width()), 0);
    across_ = make_spans(source_.width(), target_.width());
    const int64_t sw = source_.width();
    const int64_t tw = target_.width();
    column_first_.resize(std::size_t(sw));
    column_start_.resize(std::size_t(sw) + 1);
    for (int64_t x = 0; x < sw; ++x) {
        const auto [first, last] = covered(x, sw, tw);
        column_first_[std::size_t(x)] = first;
        column_start_[std::size_t(x)] = uint32_t(column_weights_.size());
        for (int t = first; t <= last; ++t)
            column_weights_.push_back(overlap(x, t, sw, tw));
    }
    column_start_[std::size_t(sw)] = uint32_t(column_weights_.size());
    const QRgb seen = background_ && qAlpha(unset) != 255 ? drawn(unset) : unset;
    unset_ = {qRed(seen), qGreen(seen), qBlue(seen)};
    return true;
}

void AreaResampler::add_pixels(int y, int x, int step, int count, const void* pixels) {
    if (!ok() || !any_order_)
        return;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    if (background_)
        bytes = reinterpret_cast<const uint8_t*>(blended(static_cast<const QRgb*>(pixels), count));
    const std::size_t last = std::size_t(x) + std::size_t(step) * std::size_t(count - 1);
    const int first_target = column_first_[std::size_t(x)];
    const int last_target =
        column_first_[last] + int(column_start_[last + 1] - column_start_[last]) - 1;
    if (step == 1)
        add_run_across(x, int(last), first_target, last_target, bytes);
    else
        add_spaced_across(x, step, count, bytes);
    add_run_row(y, first_target, last_target);
}

// A run of neighbours, summed along each target column's span: the pixels wholly inside
// it unweighted, the two ends weighted, then less the unset colour as often as weighed.
void AreaResampler::add_run_across(int first, int last, int first_target, int last_target,
                                   const uint8_t* bytes) {
    const int64_t full = target_.width();
    const std::size_t step = pixel_bytes_;
    const std::size_t r = channels_[0], g = channels_[1], b = channels_[2];
    int64_t* across = run_row_.data() + 3 * std::size_t(first_target);
    for (int t = first_target; t <= last_target; ++t, across += 3) {
        const Span& span = across_[std::size_t(t)];
        int from = std::max(span.first, first);
        int to = std::min(span.last, last);
        int64_t sum[3] = {0, 0, 0};
        int64_t weights = 0;
        auto add = [&](int s, int64_t weight) {
            const uint8_t* p = bytes + step * std::size_t(s - first);
            sum[0] += weight * p[r];
            sum[1] += weight * p[g];
            sum[2] += weight * p[b];
            weights += weight;
        };
        if (span.first == span.last) {
            add(span.first, span.first_weight);
        } else {
            if (from == span.first)
                add(from++, span.first_weight);
            if (to == span.last)
                add(to--, span.last_weight);
            // A run holds at most 2^28 pixels (the picture cap), each up to 255: past 2^32.
            int64_t inner[3] = {0, 0, 0};
            const uint8_t* p = bytes + step * std::size_t(from - first);
            for (int s = from; s <= to; ++s, p += step) {
                inner[0] += p[r];
                inner[1] += p[g];
                inner[2] += p[b];
            }
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += full * inner[c];
            weights += full * std::max(to - from + 1, 0);
        }
        for (std::size_t c = 0; c < 3; ++c)
            across[c] += sum[c] - weights * unset_[c];
    }
}

// Pixels a step apart, each added to the target columns it overlaps.
void AreaResampler::add_spaced_across(int x, int step, int count, const uint8_t* bytes) {
    int64_t* across = run_row_.data();
    for (int i = 0; i < count; ++i, bytes += pixel_bytes_) {
        const int64_t d[3] = {bytes[channels_[0]] - unset_[0], bytes[channels_[1]] - unset_[1],
                              bytes[channels_[2]] - unset_[2]};
        const std::size_t column = std::size_t(x) + std::size_t(step) * std::size_t(i);
        int64_t* out = across + 3 * std::size_t(column_first_[column]);
        for (uint32_t w = column_start_[column]; w < column_start_[column + 1]; ++w, out += 3) {
            const int64_t weight = column_weights_[w];
            out[0] += weight * d[0];
            out[1] += weight * d[1];
            out[2] += weight * d[2];
        }
    }
}

// Weighs the run's sums across (target columns first .. last) down into the target rows
// that source row y overlaps, and clears them for the next run.
void AreaResampler::add_run_row(int y, int first, int last) {
    const int64_t sh = source_.height();
    const int64_t th = target_.height();
    const auto [top, bottom] = covered(y, sh, th);
    int64_t* across = run_row_.data() + 3 * std::size_t(first);
    const std::size_t n = 3 * std::size_t(last - first + 1);
    for (int t = top; t <= bottom; ++t) {
        const int64_t weight = overlap(y, t, sh, th);
        int64_t* sums =
            sums_.data() + 3 * (std::size_t(t) * std::size_t(target_.width()) + std::size_t(first));
        for (std::size_t i = 0; i < n; ++i)
            sums[i] += weight * across[i];
    }
    std::fill(across, across + n, 0);
}

QImage AreaResampler::take() {
    if (any_order_ && ok()) {
        const uint64_t area = uint64_t(source_.width()) * uint64_t(source_.height());
        const int64_t* sums = sums_.data();
        for (int y = 0; y < target_.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(result_.scanLine(y));
            for (int x = 0; x < target_.width(); ++x, sums += 3) {
                int c[3];
                for (std::size_t i = 0; i < 3; ++i)
                    c[i] = mean(uint64_t(sums[i] + int64_t(area) * unset_[i]), area);
                out[x] = qRgb(c[0], c[1], c[2]);
            }
        }
        sums_ = {};
    }
    return std::move(result_);
}

void AreaResampler::add_row(const void* row) {
    if (!ok() || any_order_ || next_source_ >= source_.height())
        return;
    const int y = next_source_++;
    const auto* bytes = static_cast<const uint8_t*>(row);
    if (background_)
        bytes = reinterpret_cast<const uint8_t*>(
            blended(static_cast<const QRgb*>(row), source_.width()));
    if (source_ == target_) {
        auto* out = reinterpret_cast<QRgb*>(result_.scanLine(y));
        for (int x = 0; x < source_.width(); ++x) {
            const uint8_t* p = bytes + pixel_bytes_ * std::size_t(x);
            out[x] = qRgb(p[channels_[0]], p[channels_[1]], p[channels_[2]]);
        }
        return;
    }
    const uint32_t full = uint32_t(target_.height());
    // A row adds to every target row it overlaps: two at most when shrinking.
    while (next_target_ < target_.height()) {
        const Span& span = down_[std::size_t(next_target_)];
        if (span.first > y)
            return;
        const uint32_t weight = y == span.first  ? span.first_weight
                                : y == span.last ? span.last_weight
                                                 : full;
        if (weight == full)
            add_whole(bytes);
        else
            add_weighted(bytes, weight);
        if (y != span.last)
            return;
        emit_row();
    }
}

QImage area_resample(const QImage& source, QSize target) {
    return resample(source, target, std::nullopt);
}

QImage area_resample_over(const QImage& source, QSize target, QColor background) {
    return resample(source, target, background);
}

QImage area_resample_masked(const QImage& source, QSize target, QColor background) {
    return resample(source, target, background, Alpha::mask);
}

}  // namespace rt::picture
