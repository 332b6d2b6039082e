#include "picture_log.h"

namespace rt {

Q_LOGGING_CATEGORY(picture_log, "rt.picture")

}  // namespace rt
