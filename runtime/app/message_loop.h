#pragma once

namespace rt {

// The code that the quit message carried: 0 after the window has been closed.
int application_exit_code();

}  // namespace rt
