/*
 * Turns the parsed layout in the window table into live widgets and shows them. load_window checks
 * the table, builds the units while events are held, then raises the created, moved and resized
 * events and finally shows and focuses the window. Closing the window empties the table, which a
 * handler may cause at any of these events, so the table is tested again after them.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "app/runtime.h"
#include "core/event_hold.h"
#include "core/fatal.h"
#include "units/tab_order.h"
#include "units/unit_type.h"

namespace rt {
namespace {

// Writes through each property row unchecked, so the settings must have passed the layout schema's
// check.
void apply_settings(Unit& unit) {
    for (const LayoutSetting& s : unit.layout().settings)
        property_row(unit.type(), s.index)->write(unit, whole_value, s.value);
}

// Binds by exact name; a binding whose name matches no handler is passed over.
void bind_events(Unit& unit, const std::vector<HandlerEntry>& handlers) {
    for (const LayoutBinding& b : unit.layout().bindings)
        for (const HandlerEntry& h : handlers)
            if (h.name == b.handler)
                unit.bind(b.event, h.call);
}

// The window's outer rectangle is centred on the screen, each division truncated toward zero.
QPoint centred(QSize outer) {
    // A 936 × 614 window on a 1920 × 1080 screen goes to (492, 233); one wider than the screen
    // gets a negative left, as (800 - 936) / 2 = -68.
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

// Unit 0 is the window itself, so the layout must not be empty; load_window makes sure of that.
std::unique_ptr<LoadedWindow> build(const WindowLayout& layout,
                                    const std::vector<HandlerEntry>& handlers) {
    auto window = std::make_unique<LoadedWindow>();
    window->units.resize(layout.units.size());
    // Created from the last unit to the first, then parented and stacked in list order.
    for (std::size_t i = layout.units.size(); i-- > 0;)
        window->units[i] = unit_type(layout.units[i].type)->create(layout.units[i]);
    WindowUnit& top = window->window();
    top.widget()->move(centred(QSize(top.layout().width, top.layout().height)));
    for (std::size_t i = 1; i < window->units.size(); ++i) {
        Unit& u = *window->units[i];
        // Parent 0 means the window; other values are unit ids looked up among the units already
        // created.
        Unit* parent = u.layout().parent == 0 ? &top : window->find(u.layout().parent);
        u.widget()->setParent(parent->client_area());
        u.place(QRect(u.layout().left, u.layout().top, u.layout().width, u.layout().height));
    }
    // Raising from the last to the first leaves the first of each parent on top.
    for (std::size_t i = window->units.size(); i-- > 1;)
        window->units[i]->widget()->raise();
    for (const auto& u : window->units) {
        bind_events(*u, handlers);
        apply_settings(*u);
        // Units without a tab stop still take focus by mouse click, just not by the Tab key.
        if (!u->can_hold_focus())
            u->widget()->setFocusPolicy(Qt::NoFocus);
        else if (!u->layout().tab_stop)
            u->widget()->setFocusPolicy(Qt::ClickFocus);
        u->widget()->setEnabled(!u->layout().disabled);
        // The window stays hidden here; load_window shows it after its first events.
        if (u.get() != &top)
            u->widget()->setVisible(u->layout().visible);
    }
    return window;
}

}  // namespace

void load_window(WindowId id) {
    WindowTable& table = window_table();
    QCoreApplication::processEvents();
    raise_event_hold();
    if (id != table.layout.window || table.loaded || table.layout.units.empty())
        fatal_error("载入启动窗口失败", 0, static_cast<int32_t>(id), 0);
    table.loaded = build(table.layout, table.handlers);
    WindowUnit& top = table.loaded->window();
    // Destroys the window and all its units, so references such as top dangle afterwards.
    top.on_closed([] { window_table().loaded.reset(); });
    QCoreApplication::processEvents();
    lower_event_hold();

    top.raise(event::window_created);
    // Fetches the window from the table each time, because the handler before may have closed it.
    for (EventIndex moved_then_resized : {event::window_moved, event::window_resized})
        if (table.loaded)
            table.loaded->window().raise(moved_then_resized);
    // The table is tested first: top may be read only while the window is still loaded.
    if (!table.loaded || !top.layout().visible)
        return;
    QWidget* frame = top.widget();
    frame->show();
    frame->activateWindow();
    std::vector<Unit*> order = tab_order(*table.loaded);
    if (!order.empty())
        order.front()->widget()->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace rt
