#pragma once
#include "text.h"

namespace rt {

// An application-modal box with one OK button, no icon and no owner window,
// titled "信息："; returns when the user has closed it.
void message_box(const Text* text);

}  // namespace rt
