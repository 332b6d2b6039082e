#pragma once
// The fatal runtime error: an error box, then the end of the process with exit code -1.
#include <QString>
#include <cstdint>
#include <string_view>

namespace rt {

// The program's start-up window: the box of a failure located there ends in two empty quotes.
void set_start_window_location(int32_t window);

// The box text for a failure's message (UTF-8), error code and two location numbers.
QString fatal_error_text(std::string_view message, int32_t code, int32_t location1,
                         int32_t location2);

[[noreturn]] void fatal_error(std::string_view message, int32_t code = 0, int32_t location1 = 0,
                              int32_t location2 = 0);

}  // namespace rt
