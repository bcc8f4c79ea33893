/*
 * Renders a ReadError as its message, then line and column.
 */
#include "api/types/read_error.hpp"

namespace quarn::api {

std::string ReadError::to_string() const {
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace quarn::api
