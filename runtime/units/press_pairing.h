#pragma once
// Qt pairs two quick presses of a window into a double-click whatever widgets they
// land on, and does not deliver the second as a press. A double-click on a widget
// whose first press lay on another (a panel's border, another unit) is a press there.
#include <QObject>

namespace rt {

// Starts watching the presses of the application; once is enough.
void watch_presses();

// Whether the last press delivered before a double-click reached this widget.
bool first_press_was_on(const QObject* receiver);

}  // namespace rt
