// ReadError: the one failure of a JSON read: a message and the line/column where reading stopped.
// Render it with to_string(): "{message} at line {line} column {column}".
#pragma once

#include <cstddef>
#include <expected>
#include <string>

namespace quarn::api {

struct ReadError {
    std::string message;     // e.g. "missing field `id`"
    std::size_t line = 1;    // 1 + line feeds before the error position
    std::size_t column = 0;  // bytes from the start of that line up to the error position

    std::string to_string() const;
    bool operator==(const ReadError&) const = default;
};

template <class T>
using ReadResult = std::expected<T, ReadError>;

}  // namespace quarn::api
