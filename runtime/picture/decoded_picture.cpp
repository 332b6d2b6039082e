/*
 * Maps each DecodeError to a fixed English phrase; the switch has no default, so the last return
 * answers for a value outside the enumerators.
 */
#include "picture/decoded_picture.h"

namespace rt::picture {

std::string_view to_string(DecodeError error) {
    switch (error) {
    case DecodeError::not_recognised: return "not a recognised picture format";
    case DecodeError::truncated: return "picture data cut short";
    case DecodeError::damaged: return "picture data damaged";
    case DecodeError::unsupported: return "picture variant not supported";
    case DecodeError::too_large: return "picture too large";
    }
    return "picture error";
}

}  // namespace rt::picture
