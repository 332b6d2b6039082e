/*
 * Wraps a fixed-size top-level widget as a unit and offers its title, background and icon through
 * a table of property rows. A row's lambdas take a plain Unit, cast it and pass the value on to
 * the matching method. Closing goes the other way: the frame gets the close event and queues the
 * callback that is stored in the unit.
 */
#include "window_unit.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "colors.h"
#include "core/gbk.h"
#include "unit_type.h"
#include "window_keys.h"

namespace rt {

// A fixed dialog frame of 3 pixels on each side under a 19-pixel caption: the
// 942 × 648 window of the layout has a client area of 936 × 623.
constexpr int frame_width = 3;
constexpr int caption_height = 19;

class WindowUnit::Frame : public QWidget {
public:
    explicit Frame(WindowUnit& unit)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
          unit_(unit) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        // Queued, so that the callback runs after this handler has returned: it may destroy the
        // window and this frame with it. The frame is also the context of the call, so the call is
        // dropped if the frame goes first.
        if (unit_.closed_)
            QMetaObject::invokeMethod(this, unit_.closed_, Qt::QueuedConnection);
    }

private:
    WindowUnit& unit_;
};

WindowUnit::WindowUnit(const LayoutUnit& layout)
    : Unit(layout), top_(std::make_unique<Frame>(*this)) {
    top_->setFixedSize(client_size(QSize(layout.width, layout.height)));
    top_->setAutoFillBackground(true);
    set_background(button_face_colour);
    watch(top_.get());
    keys_ = std::make_unique<WindowKeys>(*this);
}

// Members go in reverse order of declaration, so keys_ is destroyed before the widget in top_.
WindowUnit::~WindowUnit() = default;

QSize WindowUnit::client_size(QSize outer) {
    return outer - QSize(2 * frame_width, 2 * frame_width + caption_height);
}

// Qt reads "[*]" as the place of the modified mark; doubled, it stands for itself.
void WindowUnit::set_title(const std::string& gbk) {
    // title() gives back these bytes unchanged; the doubled mark exists only in the widget's copy.
    title_ = gbk;
    top_->setWindowTitle(from_gbk(gbk).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

std::string WindowUnit::title() const { return title_; }

void WindowUnit::set_background(int32_t colour) {
    QPalette p = top_->palette();
    p.setColor(QPalette::Window, to_qcolor(colour));
    top_->setPalette(p);
}

// Every image of the icon file, so that each place the desktop shows the icon gets its own size.
void WindowUnit::set_icon(const PropertyBytes& ico) {
    QByteArray data(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
    QBuffer buffer(&data);
    // The reader opens the buffer itself.
    QImageReader reader(&buffer, "ICO");
    QIcon icon;
    // An index that the reader can't jump to ends the loop, and the icon keeps the images added so
    // far.
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i)
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    top_->setWindowIcon(icon);
}

namespace {

// The kind in a row has to agree with the type its setter takes out of the Value, because std::get
// throws when the variant holds another one.
const PropertyRow window_rows[] = {
    {prop::window_title, "title", ValueKind::text,
     [](Unit& u) -> Value { return as<WindowUnit>(u).title(); },
     [](Unit& u, SubIndex, Value v) { as<WindowUnit>(u).set_title(std::get<std::string>(v)); }},
    {prop::window_background_colour, "background colour", ValueKind::integer, nullptr,
     [](Unit& u, SubIndex, Value v) { as<WindowUnit>(u).set_background(std::get<int32_t>(v)); }},
    {prop::window_icon, "icon", ValueKind::bytes, nullptr,
     [](Unit& u, SubIndex, Value v) { as<WindowUnit>(u).set_icon(std::get<PropertyBytes>(v)); }},
};

const EventIndex window_events[] = {event::window_created, event::window_moved,
                                    event::window_resized};

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes it visible to
// the others.
extern const UnitType window_type{type_id::window, "窗口",        "window",
                                  window_rows,     window_events, create_unit<WindowUnit>};

}  // namespace rt
