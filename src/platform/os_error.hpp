// The display text of an operating-system error: the system's message and " (os error N)".
#pragma once

#include <string>

namespace quarn::platform {

std::string os_error_text(int error_number);

}  // namespace quarn::platform
