#include "window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "tab_order.h"
#include "window_table.h"
#include "window_unit.h"

namespace rt {

WindowKeys::WindowKeys(WindowUnit& window) : window_(window) { qApp->installEventFilter(this); }

// The window and its units, the combo box's dropped-down list among them; not
// the dialogs and boxes that the window's units open.
bool WindowKeys::belongs_to_window(QObject* o) const {
    for (; o; o = o->parent()) {
        if (o == window_.widget())
            return true;
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && w->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !belongs_to_window(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        move_focus(true);
        return true;
    }
    if (key->key() == Qt::Key_Backtab && modifiers == Qt::ShiftModifier) {
        move_focus(false);
        return true;
    }
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        window_.widget()->close();
        return true;
    }
    return false;
}

void WindowKeys::move_focus(bool forward) const {
    // A dropped-down list holds the keyboard while it is open: it closes, so that the
    // next keys reach the unit that gets the focus.
    if (QWidget* list = QApplication::activePopupWidget())
        list->close();
    const LoadedWindow* loaded = window_table().loaded.get();
    std::vector<Unit*> order = tab_order(*loaded);
    if (order.empty())
        return;
    // The unit that holds the focus: the window itself when no unit does.
    const Unit* focused = &window_;
    for (QWidget* w = QApplication::focusWidget(); w && focused == &window_; w = w->parentWidget())
        for (const auto& u : loaded->units)
            if (u->widget() == w)
                focused = u.get();
    auto at = std::find(order.begin(), order.end(), focused);
    std::size_t next;
    if (at != order.end()) {
        std::size_t i = at - order.begin();
        next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
    } else {
        auto lower = std::find_if(order.begin(), order.end(), [&](const Unit* u) {
            return u->layout().position < focused->layout().position;
        });
        std::size_t tab = lower == order.end() ? 0 : lower - order.begin();
        next = forward ? tab
                       : (lower == order.end() ? order.size() - 1
                                               : (tab + order.size() - 1) % order.size());
    }
    order[next]->widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace rt
