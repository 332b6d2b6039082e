#include "picture/resample.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rt::picture {
namespace {

// Along one axis, a source pixel spans `target` units and a target pixel `source`
// units, so every overlap is a whole number and a target pixel's weights sum to
// `source`. A target pixel covers source pixels first .. last: the two ends partly,
// those between wholly (weight `target`).
struct Span {
    int first;
    int last;
    uint32_t first_weight;
    uint32_t last_weight;  // 0 when first == last
};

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

// Weighted sums of colour channels.
struct Rgb {
    uint64_t r = 0, g = 0, b = 0;

    void add(QRgb p, uint64_t weight) {
        r += weight * qRed(p);
        g += weight * qGreen(p);
        b += weight * qBlue(p);
    }
};

// The horizontally resampled sums of the last two source rows asked for; rows are
// asked for in increasing order.
template <class Map>
class RowSums {
public:
    RowSums(const QImage& source, const std::vector<Span>& spans, int target, Map map)
        : source_(source), spans_(spans), full_(uint32_t(target)), map_(map) {
        for (auto& row : rows_)
            row.resize(spans.size());
    }

    const std::vector<Rgb>& row(int y) {
        for (std::size_t s = 0; s < 2; ++s)
            if (keys_[s] == y)
                return rows_[s];
        const std::size_t s = keys_[0] < keys_[1] ? 0 : 1;
        keys_[s] = y;
        sum_row(y, rows_[s]);
        return rows_[s];
    }

private:
    void sum_row(int y, std::vector<Rgb>& out) {
        const auto* src = reinterpret_cast<const QRgb*>(source_.constScanLine(y));
        const Map map = map_;
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            const Span& span = spans_[i];
            Rgb inner;
            for (int x = span.first + 1; x < span.last; ++x)
                inner.add(map(src[x]), 1);
            Rgb sum{inner.r * full_, inner.g * full_, inner.b * full_};
            sum.add(map(src[span.first]), span.first_weight);
            sum.add(map(src[span.last]), span.last_weight);
            out[i] = sum;
        }
    }

    const QImage& source_;
    const std::vector<Span>& spans_;
    uint32_t full_;
    Map map_;
    std::array<int, 2> keys_{-1, -1};
    std::array<std::vector<Rgb>, 2> rows_;
};

QImage as_argb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

template <class Map>
QImage resample(const QImage& original, QSize target, Map map) {
    if (original.isNull() || target.isEmpty())
        return QImage();
    const QImage source = as_argb32(original);
    QImage result(target, QImage::Format_RGB32);
    if (result.isNull())
        return QImage();
    const int tw = target.width();
    const int th = target.height();

    if (source.size() == target) {
        for (int y = 0; y < th; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < tw; ++x)
                dst[x] = map(src[x]) | 0xFF000000;
        }
        return result;
    }

    const std::vector<Span> across = make_spans(source.width(), tw);
    const std::vector<Span> down = make_spans(source.height(), th);
    const uint64_t area = uint64_t(source.width()) * uint64_t(source.height());
    const uint64_t full = uint64_t(th);
    RowSums<Map> sums(source, across, tw, map);
    std::vector<Rgb> total(static_cast<std::size_t>(tw));
    auto add_row = [&](int y, uint64_t weight) {
        const std::vector<Rgb>& row = sums.row(y);
        for (std::size_t i = 0; i < total.size(); ++i) {
            total[i].r += weight * row[i].r;
            total[i].g += weight * row[i].g;
            total[i].b += weight * row[i].b;
        }
    };
    for (int y = 0; y < th; ++y) {
        const Span& span = down[std::size_t(y)];
        std::fill(total.begin(), total.end(), Rgb{});
        add_row(span.first, span.first_weight);
        for (int row = span.first + 1; row < span.last; ++row)
            add_row(row, full);
        if (span.last_weight)
            add_row(span.last, span.last_weight);
        auto* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            const Rgb& t = total[std::size_t(x)];
            dst[x] = qRgb(int((t.r + area / 2) / area), int((t.g + area / 2) / area),
                          int((t.b + area / 2) / area));
        }
    }
    return result;
}

struct AsOpaque {
    QRgb operator()(QRgb pixel) const { return pixel; }
};

struct OverBackground {
    uint32_t red, green, blue;

    // x / 255, exact for x up to 255 · 255, without a division.
    static uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

    QRgb operator()(QRgb pixel) const {
        const uint32_t a = uint32_t(qAlpha(pixel));
        if (a == 255)  // most pixels, in long runs
            return pixel;
        const uint32_t rest = 255 - a;
        return qRgb(int(div255(uint32_t(qRed(pixel)) * a + red * rest)),
                    int(div255(uint32_t(qGreen(pixel)) * a + green * rest)),
                    int(div255(uint32_t(qBlue(pixel)) * a + blue * rest)));
    }
};

}  // namespace

QImage area_resample(const QImage& source, QSize target) {
    return resample(source, target, AsOpaque{});
}

QImage area_resample_over(const QImage& source, QSize target, QColor background) {
    const QRgb b = background.rgb();
    return resample(source, target,
                    OverBackground{uint32_t(qRed(b)), uint32_t(qGreen(b)), uint32_t(qBlue(b))});
}

}  // namespace rt::picture
