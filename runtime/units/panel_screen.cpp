#include "panel_screen.h"

#include <QPainter>
#include <QRegion>
#include <cstdlib>
#include <new>

#include "core/gbk.h"
#include "picture/decoder.h"

namespace rt {

constexpr int line_gap = 2;  // between one line of text output and the next

PanelScreen::PanelScreen(QSize size, QColor background)
    : image_(size, QImage::Format_RGB32), background_(background) {
    image_.fill(background_);
}

void PanelScreen::set_picture(OwnedByteSet bytes) {
    picture_ = std::move(bytes);
    decoded_ = false;
    placed_image_ = QImage();
}

OwnedByteSet PanelScreen::take_picture() {
    OwnedByteSet bytes = std::move(picture_);
    set_picture(OwnedByteSet());
    return bytes;
}

bool PanelScreen::decode(picture::DecodeError* why) {
    if (decoded_)
        return true;
    picture::DecodeError error = picture::DecodeError::too_large;
    try {
        auto result = picture::decode_placed(picture(), image_.rect(), background_);
        if (auto* placed = std::get_if<picture::PlacedPicture>(&result)) {
            placed_ = placed->place;
            placed_image_ = std::move(placed->pixels);
            decoded_ = true;
            return true;
        }
        error = std::get<picture::DecodeError>(result);
    } catch (const std::bad_alloc&) {
        // A picture whose memory cannot be had is one that does not decode.
    }
    if (why)
        *why = error;
    picture_.reset();  // its memory too
    return false;
}

QRect PanelScreen::paint_background(const QRect& requested) {
    QRect area = requested & image_.rect();
    if (area.isEmpty())
        return area;
    QPainter painter(&image_);
    painter.setClipRect(area);
    if (!picture().empty() && decode() && !placed_image_.isNull()) {
        painter.drawImage(placed_.topLeft(), placed_image_);
        for (const QRect& r : QRegion(area).subtracted(placed_))
            painter.fillRect(r, background_);
    } else {
        painter.fillRect(area, background_);
    }
    return area;
}

namespace {

// A tab is one glyph like any other character, not a move to the next tab stop as
// QPainter makes it: the font's space, which is Qt's glyph for a tab.
QString as_glyphs(std::string_view gbk) { return from_gbk(gbk).replace(u'\t', u' '); }

}  // namespace

void PanelScreen::write_text(int32_t x, int32_t y, std::string_view gbk, const QFont& font) {
    if (gbk.empty())
        return;
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QFontMetrics metrics(font, &image_);
    // Every line's extent has the font's cell height; so has an empty line, that of "W".
    int64_t cell = metrics.ascent() + metrics.descent();
    int64_t top = y;  // lines below a y near the 32-bit limit lie beyond it
    std::size_t at = 0;
    while (at < gbk.size()) {
        std::size_t end = gbk.find_first_of("\r\n", at);
        std::string_view line =
            gbk.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // A line far outside the image is not drawn: its place always fits the painter's ints.
        int64_t margin = 2 * std::abs(cell) + 1;
        bool near = top > -margin && top < image_.height() + margin;
        if (!line.empty() && near)
            painter.drawText(QPoint(x, static_cast<int>(top + metrics.ascent())), as_glyphs(line));
        if (end == std::string_view::npos)
            break;
        // CR LF and LF LF are one line break; CR CR and LF CR are two.
        at = end + 1;
        if (at < gbk.size() && gbk[at] == '\n')
            ++at;
        top += cell + line_gap;
    }
}

}  // namespace rt
