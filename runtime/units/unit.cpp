/*
 * Turns Qt mouse and key events on a unit's widgets into numbered events for bound handlers.
 * watch() installs the unit as the widget's event filter, eventFilter() works out the arguments,
 * and raise() calls the handler, or drops the event while events are held or none is bound.
 */
#include "unit.h"

#include <QMouseEvent>

#include "core/event_hold.h"
#include "key_codes.h"
#include "press_pairing.h"
#include "unit_numbers.h"

namespace rt {

int32_t key_state(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ControlModifier ? 1 : 0) | (modifiers & Qt::ShiftModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

Unit::Unit(const LayoutUnit& layout) : layout_(layout) {}

bool Unit::in_tab_order() const {
    // isHidden() tells of the widget's own state, so a unit whose parent is not shown still
    // counts.
    return layout_.tab_stop && can_hold_focus() && !widget()->isHidden() && widget()->isEnabled();
}

void Unit::raise(EventIndex event, EventArgs args) {
    if (events_held())
        return;
    auto it = bindings_.find(event);
    if (it != bindings_.end())
        it->second(args);
}

void Unit::watch(QWidget* w) {
    watch_presses();
    w->installEventFilter(this);
}

bool Unit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Coordinates of the client area, as the unit's own window reports them.
        auto* receiver = static_cast<QWidget*>(watched);
        // The receiver may be another widget than the client area, so the point goes through
        // global coordinates.
        QPoint at =
            client_area()->mapFromGlobal(receiver->mapToGlobal(mouse->position().toPoint()));
        bool press = event->type() == QEvent::MouseButtonPress || !first_press_was_on(watched);
        // Each coordinate keeps its low 16 bits: x = -1 arrives as 65535.
        raise(press ? event::left_down : event::left_double_click,
              {at.x() & 0xFFFF, at.y() & 0xFFFF, key_state(mouse->modifiers())});
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        raise(event::key_down, {virtual_key(*key), key_state(key->modifiers())});
        break;
    }
    default: break;
    }
    // False lets the widget handle the event too.
    return false;
}

}  // namespace rt
