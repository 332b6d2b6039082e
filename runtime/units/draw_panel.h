#pragma once
// The drawing panel: a raised border around a client area whose retained image
// is what the screen shows. Text output and the background paint draw into the
// image; the paint event only shows it.
#include <memory>
#include <optional>

#include "core/text.h"
#include "font_record.h"
#include "panel_screen.h"
#include "unit.h"
#include "unit_ref.h"

namespace rt {

class DrawPanel : public Unit {
public:
    explicit DrawPanel(const LayoutUnit& layout);
    ~DrawPanel() override;

    QWidget* widget() const override;
    QWidget* client_area() const override;
    bool can_hold_focus() const override { return false; }
    void place(const QRect& r) override;

    const QImage& screen() const { return current_screen().image(); }
    QSize client_size() const { return screen().size(); }

    int32_t border_style() const { return border_style_; }
    void set_border_style(int32_t style);

    // Writing the picture invalidates the whole client area; its repaint follows
    // from the event loop, after the messages already waiting.
    std::span<const uint8_t> picture_bytes() const { return current_screen().picture(); }
    void set_picture_bytes(OwnedByteSet bytes);
    bool repaint_pending() const { return repaint_pending_; }
    bool holds_picture() const { return !picture_bytes().empty(); }
    // Decodes the stored bytes now, as the next repaint would, under the busy cursor
    // when that takes long; whether they hold a picture, and if not, why when asked.
    // Without bytes, no picture and no why.
    bool decode_picture(std::optional<picture::DecodeError>* why = nullptr);

    int32_t brush_colour = 0xFFFFFF;

    void set_font_member(SubIndex member, const Value& value);
    const QFont& drawing_font() const { return drawing_font_; }

    void write_text_at(int32_t x, int32_t y, std::string_view gbk);
    void clear(const QRect& area);
    // The client area as shown, with the visible child units over it.
    QImage capture() const;

    bool event(QEvent* event) override;

private:
    class Border;
    class ClientArea;

    // The screen, made anew at its first use after the client area was laid out.
    PanelScreen& current_screen() const;

    Border* border_;
    ClientArea* client_area_;
    mutable std::unique_ptr<PanelScreen> screen_;
    mutable bool screen_laid_out_ = false;  // false: the next use makes a new screen
    int32_t border_style_ = 0;
    int32_t background_ = static_cast<int32_t>(0xFF000000);
    bool repaint_pending_ = false;

    bool has_font_ = false;
    FontRecord font_record_{};
    QFont drawing_font_;
};

void panel_write_text_at(const UnitRef& panel, int32_t x, int32_t y, const Text* text);
void panel_clear(const UnitRef& panel, int32_t left, int32_t top, int32_t width, int32_t height);
// Whether the panel stores picture bytes, decoded or not; nothing is copied.
bool panel_holds_picture(const UnitRef& panel);
// Decodes the stored picture now instead of at the next repaint; whether the panel
// then shows a picture. Bytes that do not decode are dropped, as at a repaint, and
// why is logged.
bool panel_decode_picture(const UnitRef& panel);
// The BMP file image of the client area as shown, at the given size; null when none can be made.
OwnedByteSet panel_get_picture(const UnitRef& panel, int32_t width, int32_t height);

}  // namespace rt
