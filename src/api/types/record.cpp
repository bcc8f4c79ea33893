/*
 * Builds the record part of an invalid-length error for a record read in array form.
 */
#include "api/types/record.hpp"

namespace quarn::api::detail {

std::string struct_length_text(std::string_view name, std::size_t fields) {
    std::string text = "struct ";
    text += name;
    text += " with ";
    text += std::to_string(fields);
    // Exactly one field reads "with 1 element"; every other count takes the plural.
    text += fields == 1 ? " element" : " elements";
    return text;
}

}  // namespace quarn::api::detail
