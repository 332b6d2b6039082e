#include "program_start.h"

#include "ids.h"
#include "program_image.h"

namespace form {
namespace {

int start() {
    rt::runtime_init(program_image());
    rt::load_window(窗口);
    rt::run_message_loop();
    return 0;
}

}  // namespace

// Its Latin letters are half as wide as its Chinese ones: the layout's captions are spaced
// for such a font.
const rt::ProgramStart& program_start() {
    static const rt::ProgramStart program{start, 窗口, "WenQuanYi Zen Hei Mono"};
    return program;
}

}  // namespace form
