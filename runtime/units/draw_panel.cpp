/*
 * Keeps a panel's pixels in a retained image held by PanelScreen and shows them through two nested
 * widgets: an outer one that draws the border and an inner one that copies the image to the
 * screen. Drawing calls change the image first and then ask the inner widget to update. A layout
 * change only marks the screen as stale; current_screen builds the new one at its next use and
 * hands the picture bytes over. Writing a picture posts an event whose handler decodes the bytes
 * and repaints the background.
 */
#include "draw_panel.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "busy_cursor.h"
#include "colors.h"
#include "core/picture_log.h"
#include "panel_picture_file.h"
#include "unit_type.h"
#include "window_table.h"

namespace rt {
namespace {

constexpr int32_t raised_double_border = 2;
constexpr int raised_border_width = 3;
constexpr int32_t centred_shrunk_to_fit = 2;
const QEvent::Type repaint_event = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

class DrawPanel::Border : public QWidget {
public:
    explicit Border(DrawPanel& panel) : panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (panel_.border_style() != raised_double_border)
            return;
        QPainter painter(this);
        QPalette palette;
        palette.setColor(QPalette::Light, Qt::white);
        palette.setColor(QPalette::Midlight, to_qcolor(button_face_colour));
        palette.setColor(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
        palette.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
        palette.setColor(QPalette::Button, to_qcolor(button_face_colour));
        qDrawWinPanel(&painter, rect(), palette, false, nullptr);
        painter.setPen(to_qcolor(button_face_colour));
        // qDrawWinPanel draws the two outermost pixels; this outline fills the third. At a width
        // of 100 the adjusted rectangle is 95 wide and its outline covers columns 2 to 97, which
        // leaves columns 3 to 96 for the client area.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }

private:
    DrawPanel& panel_;
};

class DrawPanel::ClientArea : public QWidget {
public:
    explicit ClientArea(DrawPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), panel_.screen(), event->rect());
    }

private:
    DrawPanel& panel_;
};

DrawPanel::DrawPanel(const LayoutUnit& layout)
    : Unit(layout), border_(new Border(*this)), client_area_(new ClientArea(*this, border_)),
      drawing_font_(make_drawing_font(default_gui_font())) {
    client_area_->setCursor(Qt::ArrowCursor);
    watch(client_area_);
}

DrawPanel::~DrawPanel() = default;

QWidget* DrawPanel::widget() const { return border_; }
QWidget* DrawPanel::client_area() const { return client_area_; }

// The border's geometry goes first, because set_border_style derives the client area from the
// border's current rectangle.
void DrawPanel::place(const QRect& r) {
    border_->setGeometry(r);
    set_border_style(border_style_);
}

// Style 2 insets the client area by 3 pixels on each side, so a 100 by 80 border leaves 94 by 74;
// any other style leaves the full size. The screen is only marked stale here, so several layouts
// in a row cost one new image at the next use.
void DrawPanel::set_border_style(int32_t style) {
    border_style_ = style;
    int b = style == raised_double_border ? raised_border_width : 0;
    client_area_->setGeometry(border_->rect().adjusted(b, b, -b, -b));
    screen_laid_out_ = false;
    border_->update();
}

// The client area painted as at the panel's first repaint. Made when first used, as
// loading the window lays the panel out more than once.
PanelScreen& DrawPanel::current_screen() const {
    if (!screen_laid_out_) {
        // The bytes must be taken out before the assignment below destroys the old screen that
        // holds them. Only they carry over; text drawn in the old image does not.
        OwnedByteSet picture = screen_ ? screen_->take_picture() : OwnedByteSet();
        screen_ = std::make_unique<PanelScreen>(client_area_->size(), to_qcolor(background_));
        screen_->set_picture(std::move(picture));
        screen_->paint_background(screen_->image().rect());
        screen_laid_out_ = true;
    }
    return *screen_;
}

void DrawPanel::set_picture_bytes(OwnedByteSet bytes) {
    current_screen().set_picture(std::move(bytes));
    // The flag lets several writes share one posted event, whose handler then works on the bytes
    // of the last write.
    if (!repaint_pending_) {
        repaint_pending_ = true;
        QCoreApplication::postEvent(this, new QEvent(repaint_event), Qt::LowEventPriority);
    }
}

// Without bytes this returns before touching why, which is how panel_decode_picture tells a
// missing picture from one that failed to decode. A picture already decoded returns true at once,
// so callers can ask before each background paint.
bool DrawPanel::decode_picture(std::optional<picture::DecodeError>* why) {
    if (!holds_picture())
        return false;
    PanelScreen& screen = current_screen();
    if (screen.decoded())
        return true;
    picture::DecodeError error{};
    if (while_busy([&screen, &error] { return screen.decode(&error); }))
        return true;
    if (why)
        *why = error;
    return false;
}

bool DrawPanel::event(QEvent* event) {
    if (event->type() != repaint_event)
        return Unit::event(event);
    if (repaint_pending_) {
        // Cleared before the decode, so that a later picture write posts its own event. The
        // background is repainted whether or not the decode succeeds.
        repaint_pending_ = false;
        decode_picture();
        PanelScreen& screen = current_screen();
        client_area_->update(screen.paint_background(screen.image().rect()));
    }
    return true;
}

// The first write starts from the default GUI font and later ones from the stored record, so
// members not written keep their values. A size of 9 points at 96 pixels per inch is stored as
// height -12, since 9 * 96 / 72 = 12.
void DrawPanel::set_font_member(SubIndex member, const Value& value) {
    FontRecord record = has_font_ ? font_record_ : default_gui_font();
    if (member == font_member::size)
        set_font_size(record, std::get<int32_t>(value), screen_pixels_per_inch());
    else if (member == font_member::face)
        set_font_face(record, std::get<std::string>(value));
    else
        qFatal("font member %d cannot be written", member);
    font_record_ = record;
    has_font_ = true;
    drawing_font_ = make_drawing_font(font_record_);
}

void DrawPanel::write_text_at(int32_t x, int32_t y, std::string_view gbk) {
    current_screen().write_text(x, y, gbk, drawing_font_);
    client_area_->update();
}

void DrawPanel::clear(const QRect& area) {
    // Decoded first, so that the background painted next can show a picture whose repaint is still
    // waiting. A negative width or height is turned round: left 50 with width -10 reaches
    // leftwards from 50.
    decode_picture();
    client_area_->update(current_screen().paint_background(area.normalized()));
}

QImage DrawPanel::capture() const {
    // A copy, so drawing the children into it leaves the panel's own image unchanged.
    QImage shot = screen();
    QPainter painter(&shot);
    for (QObject* child : client_area_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isVisible would not do here: it is false for children of a window not yet shown, and
        // they would be missing from the capture.
        if (w && !w->isHidden())
            // Over the panel as shown: its corners and edges leave the panel's pixels be.
            w->render(&painter, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    return shot;
}

void panel_write_text_at(const UnitRef& panel, int32_t x, int32_t y, const Text* text) {
    unit_for_method<DrawPanel>(panel).write_text_at(x, y, text_view(text));
}

void panel_clear(const UnitRef& panel, int32_t left, int32_t top, int32_t width, int32_t height) {
    unit_for_method<DrawPanel>(panel).clear(QRect(QPoint(left, top), QSize(width, height)));
}

bool panel_holds_picture(const UnitRef& panel) {
    return unit_for_method<DrawPanel>(panel).holds_picture();
}

bool panel_decode_picture(const UnitRef& panel) {
    std::optional<picture::DecodeError> why;
    if (unit_for_method<DrawPanel>(panel).decode_picture(&why))
        return true;
    if (!why) {
        qCWarning(picture_log, "no picture shown: no bytes were read");
        return false;
    }
    const std::string_view reason = picture::to_string(*why);
    qCWarning(picture_log, "no picture shown: %.*s", int(reason.size()), reason.data());
    return false;
}

OwnedByteSet panel_get_picture(const UnitRef& panel, int32_t width, int32_t height) {
    return picture_file(unit_for_method<DrawPanel>(panel).capture(), width, height);
}

namespace {

// Both ways of writing the picture end in set_picture_bytes. The placement reads as 2 and accepts
// only 2, so its writer has nothing to do.
const PropertyRow draw_panel_rows[] = {
    {prop::panel_border_style, "border style", ValueKind::integer,
     [](Unit& u) -> Value { return as<DrawPanel>(u).border_style(); },
     [](Unit& u, SubIndex, Value v) { as<DrawPanel>(u).set_border_style(std::get<int32_t>(v)); },
     [](const Value& v) { return one_of(v, 0, raised_double_border); }},
    {prop::panel_picture, "background picture", ValueKind::bytes, nullptr,
     [](Unit& u, SubIndex, Value v) {
         as<DrawPanel>(u).set_picture_bytes(
             OwnedByteSet(heap_try_byte_set(std::get<PropertyBytes>(v))));
     },
     nullptr, false,
     [](Unit& u) -> std::span<const uint8_t> { return as<DrawPanel>(u).picture_bytes(); },
     [](Unit& u, OwnedByteSet bytes) { as<DrawPanel>(u).set_picture_bytes(std::move(bytes)); }},
    {prop::panel_picture_placement, "picture placement", ValueKind::integer,
     [](Unit&) -> Value { return centred_shrunk_to_fit; }, [](Unit&, SubIndex, Value) {},
     [](const Value& v) { return std::get<int32_t>(v) == centred_shrunk_to_fit; }},
    {prop::panel_brush_colour, "brush colour", ValueKind::integer,
     [](Unit& u) -> Value { return as<DrawPanel>(u).brush_colour; },
     [](Unit& u, SubIndex, Value v) { as<DrawPanel>(u).brush_colour = std::get<int32_t>(v); }},
    {prop::panel_font, "font", ValueKind::integer, nullptr,
     [](Unit& u, SubIndex member, Value v) { as<DrawPanel>(u).set_font_member(member, v); },
     [](const Value&) { return false; }, true},
    {prop::panel_client_width, "client width", ValueKind::integer,
     [](Unit& u) -> Value { return as<DrawPanel>(u).client_size().width(); }, nullptr},
    {prop::panel_client_height, "client height", ValueKind::integer,
     [](Unit& u) -> Value { return as<DrawPanel>(u).client_size().height(); }, nullptr},
};

}  // namespace

extern const UnitType draw_panel_type{type_id::draw_panel, "画板", "DrawPanel",
                                      draw_panel_rows,     {},     create_unit<DrawPanel>};

}  // namespace rt
