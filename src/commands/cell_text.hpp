// How an optional text from the controller shows in a table cell or a detail line.
#pragma once

#include <optional>
#include <string>

namespace quarn::commands {

// "-" only for an absent value: an empty text stays an empty cell.
inline std::string cell_text(const std::optional<std::string>& value) { return value ? *value : std::string("-"); }

}  // namespace quarn::commands
