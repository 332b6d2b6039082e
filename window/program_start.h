#pragma once
#include "app/runtime.h"

namespace form {

// The start routine, the start-up window and the stand-in face, as the runtime takes them.
const rt::ProgramStart& program_start();

}  // namespace form
