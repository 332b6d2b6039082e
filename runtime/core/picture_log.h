#pragma once
// The log of why a chosen file shows no picture, for a user who started the program
// from a terminal: QT_LOGGING_RULES="rt.picture=false" silences it.
#include <QLoggingCategory>

namespace rt {

Q_DECLARE_LOGGING_CATEGORY(picture_log)

}  // namespace rt
