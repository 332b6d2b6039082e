#pragma once
// A unit: one control of the window (the window itself is unit 0), with its
// properties, its event bindings and the Qt widget that shows it.
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <map>

#include "layout/window_layout.h"

namespace rt {

using SubIndex = int32_t;
using EventArgs = std::array<int32_t, 3>;
using HandlerFn = void (*)(const EventArgs&);

class Unit : public QObject {
public:
    explicit Unit(const LayoutUnit& layout);

    const LayoutUnit& layout() const { return layout_; }
    UnitId id() const { return layout_.id; }
    TypeId type() const { return layout_.type; }

    // The widget placed in the parent's client area.
    virtual QWidget* widget() const = 0;
    // Where child units go and whose coordinates mouse events carry.
    virtual QWidget* client_area() const { return widget(); }
    // Puts the widget at the layout's place in the parent's client area.
    virtual void place(const QRect& r) { widget()->setGeometry(r); }
    // Labels, the status bar and the common dialog never hold the keyboard focus.
    virtual bool can_hold_focus() const { return true; }

    bool in_tab_order() const;

    void bind(EventIndex event, HandlerFn handler) { bindings_[event] = handler; }
    // Runs the bound handler unless events are held.
    void raise(EventIndex event, EventArgs args = {});

protected:
    // Mouse and key events of the unit's own widgets, before the widget sees them.
    void watch(QWidget* w);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayoutUnit layout_;
    std::map<EventIndex, HandlerFn> bindings_;
};

// Key state of an event: 1 Ctrl, plus 2 Shift, plus 4 Alt.
int32_t key_state(Qt::KeyboardModifiers modifiers);

}  // namespace rt
