#include "app/runtime.h"
#include "ids.h"
#include "program_image.h"

// Called once by the application start-up.
int program_start() {
    rt::runtime_init(form::program_image());
    rt::load_window(form::窗口);
    rt::run_message_loop();
    return 0;
}
