#pragma once
#include <QColor>
#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "picture/decoded_picture.h"

namespace rt::picture {

// Resamples by area averaging: every target pixel is the mean of the source area it
// covers, for shrinking and enlarging alike. The result is opaque RGB32; the source's
// alpha is ignored. An empty target gives a null image.
QImage area_resample(const QImage& source, QSize target);

// As area_resample, but each source pixel with straight alpha a is first blended over
// the background: c × a / 255 + b × (1 − a / 255), truncated. Blending over an opaque
// colour commutes with averaging, so this is premultiplied averaging: transparent
// pixels give the background and never their own colour.
QImage area_resample_over(const QImage& source, QSize target, QColor background);

// As area_resample, but each source pixel that is not opaque is first XORed onto the
// background, as an icon's mask draws: black leaves the background as it is.
QImage area_resample_masked(const QImage& source, QSize target, QColor background);

// The same resampling fed one source row at a time, top to bottom, or runs of pixels in
// any order, so that a decoder can shrink its pixels as they come instead of holding the
// whole picture.
class AreaResampler {
public:
    // With a background, ARGB32 pixels are blended over it as by area_resample_over;
    // three-byte pixels are opaque. With `unset`, the pixels come by add_pixels in any
    // order, the sums of the whole target are kept until take, and a source pixel never
    // added counts as `unset` (ARGB32, blended as the others). With alpha mask, pixels
    // that are not opaque are XORed onto the background instead of blended over it.
    AreaResampler(QSize source, QSize target, std::optional<QColor> background = std::nullopt,
                  RowFormat format = RowFormat::argb32, std::optional<QRgb> unset = std::nullopt,
                  Alpha alpha = Alpha::blend);

    // False when the target is empty, the source over 16 843 009 rows high or the
    // working memory is not there; rows are then ignored.
    bool ok() const { return !result_.isNull(); }

    // The next source row: source width pixels in the format given.
    void add_row(const void* row);

    // Source pixels x, x + step, ... (count of them) of row y, packed in the format given;
    // each at most once, lying within the source (PictureSink::add_pixels sees to it).
    void add_pixels(int y, int x, int step, int count, const void* pixels);

    // The result once every source row (or pixel) is in; null when not ok.
    QImage take();

    // Along one axis, a source pixel spans `target` units and a target pixel `source`
    // units, so every overlap is a whole number. A target pixel covers source pixels
    // first .. last: the two ends partly, those between wholly (weight `target`).
    struct Span {
        int first;
        int last;
        uint32_t first_weight;
        uint32_t last_weight;  // 0 when first == last
    };

private:
    QRgb drawn(QRgb pixel) const;
    const QRgb* blended(const QRgb* row, int width);
    bool start_any_order(QRgb unset);
    void add_run_across(int first, int last, int first_target, int last_target,
                        const uint8_t* bytes);
    void add_spaced_across(int x, int step, int count, const uint8_t* bytes);
    void add_run_row(int y, int first, int last);
    // Adds weight × each value (a row's bytes, or the sums of whole rows) to the weighted sums.
    template <class T>
    void add_weighted(const T* values, uint32_t weight);
    void add_whole(const uint8_t* bytes);
    void fold_whole_rows();
    void emit_row();

    QSize source_;
    QSize target_;
    std::size_t pixel_bytes_;
    std::array<std::size_t, 3> channels_;  // red, green, blue: their bytes in a pixel
    std::optional<QRgb> background_;
    bool xor_masked_ = false;
    std::vector<Span> across_;
    std::vector<Span> down_;
    // Per source byte (of each pixel's three or four) of the target row being summed: rows
    // wholly inside it are summed unweighted in `whole_`, the others weighted in `edge_`.
    // A byte's weighted sum is at most 255 × source height, so 32 bits hold it.
    std::vector<uint16_t> whole_;
    std::vector<uint32_t> edge_;
    int whole_rows_ = 0;  // rows in whole_ since it was last folded into edge_
    bool edge_empty_ = true;
    std::vector<QRgb> blend_row_;
    int next_source_ = 0;
    int next_target_ = 0;
    QImage result_;
    // In any order: per target pixel and channel, the weighted sum of (added pixel − unset);
    // each source column's target columns (from column_first_) and their weights (from
    // column_weights_[column_start_[x]]) for pixels a step apart, across_ for runs of
    // neighbours; one run's weighted sums across, before they are weighed down into sums_.
    bool any_order_ = false;
    std::array<int, 3> unset_{};
    std::vector<int64_t> sums_;
    std::vector<int> column_first_;
    std::vector<uint32_t> column_start_;
    std::vector<uint32_t> column_weights_;
    std::vector<int64_t> run_row_;
};

}  // namespace rt::picture
