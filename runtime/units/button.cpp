/*
 * Wraps a QPushButton as a unit: its clicks are raised as unit events, and its caption crosses
 * between GBK outside and Qt's Unicode inside. The tables at the end tie the caption property and
 * the click event to the type's entry.
 */
#include "button.h"

#include <QKeyEvent>

#include "core/gbk.h"
#include "unit_type.h"

namespace rt {

Button::Button(const LayoutUnit& layout) : Unit(layout), button_(new QPushButton) {
    // Otherwise, in a dialog, Enter could press the button merely because it has the focus.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this,
                     [this] { raise(event::button_clicked); });
    set_caption(to_gbk(QStringLiteral("按钮")));
    watch(button_);
}

// A push button has no reaction of its own to the arrow keys.
bool Button::eventFilter(QObject* watched, QEvent* event) {
    // The base filter still sees each event first, but its result is dropped; only this method
    // decides what is swallowed.
    Unit::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress)
        return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    // True stops the key press here, so QPushButton cannot move the focus with it.
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

std::string Button::caption() const { return to_gbk(button_->text()); }

void Button::set_caption(const std::string& gbk) { button_->setText(from_gbk(gbk)); }

namespace {

const PropertyRow button_rows[] = {
    {prop::button_caption, "caption", ValueKind::text,
     [](Unit& u) -> Value { return as<Button>(u).caption(); },
     [](Unit& u, SubIndex, Value v) { as<Button>(u).set_caption(std::get<std::string>(v)); }},
};

const EventIndex button_events[] = {event::button_clicked};

}  // namespace

extern const UnitType button_type{type_id::button, "按钮",        "Button",
                                  button_rows,     button_events, create_unit<Button>};

}  // namespace rt
