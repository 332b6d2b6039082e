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

const rt::ProgramStart& program_start() {
    // Its Latin letters are half as wide as its Chinese ones: the layout's captions are
    // spaced for such a font.
    constexpr std::string_view stand_in_face = "WenQuanYi Zen Hei Mono";
    static const rt::ProgramStart program{start, 窗口, stand_in_face};
    return program;
}

}  // namespace form
