#pragma once
#include "app/runtime.h"

namespace form {

// The window layout, the handlers and the constant area, as the runtime reads them.
const rt::ProgramImage& program_image();

}  // namespace form
