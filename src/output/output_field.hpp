// One key of a command's JSON output with its type word, and a command's list of them: the
// table --fields is checked against and the command schema lists.
#pragma once

#include <span>
#include <string_view>

namespace quarn {

// Type words: "string", "integer", "number", "boolean", "object", "array" (array of texts)
// and "string[]" (array of texts).
struct OutputField {
    std::string_view name;
    std::string_view type;
};

using FieldList = std::span<const OutputField>;

}  // namespace quarn
