#pragma once
// Long work on the GUI thread under the busy cursor.
#include <chrono>
#include <functional>

namespace rt {

// A user waiting on a click starts to wonder after about a second; an ordinary
// picture decodes well within half of one and so never blinks the cursor.
inline constexpr std::chrono::milliseconds busy_after{500};

// Runs work to its end while the GUI thread waits and handles no events, as if it
// ran the work itself. Once the work has taken longer than after, the busy cursor
// shows over the program's windows until it is done. The work runs on another thread:
// it must not touch what the GUI thread owns (widgets, the cursor, the application),
// which is safe to leave alone only because the GUI thread does nothing meanwhile.
bool while_busy(const std::function<bool()>& work, std::chrono::milliseconds after = busy_after);

// Whether while_busy shows the busy cursor now; work may ask it from its own thread, and
// once it is true the GUI thread leaves the cursor as it is until the work is done.
bool busy_cursor_showing();

}  // namespace rt
