// Special value kinds that a field table names explicitly (field<&R::m, Kind>(...)):
//   StringOrNumber  optional<double>: null, "" -> none; a number; a string holding a decimal
//                   float ("12.5", "+7", ".5", "1E3", "inf", "NaN"); else "invalid float literal";
//                   true/false/array/object -> "data did not match any variant of untagged enum
//                   StringOrNumber". Use with Presence::defaulted.
//   NonNegativeF64  optional<double>: null -> none; any number, a negative one giving none;
//                   other values fail expecting "f64".
//   NonNegativeU64  optional<uint64_t>: null -> none; an integer in the i64 range, a negative one
//                   giving none; floats fail as invalid type and integers above the i64 range as
//                   invalid value, both expecting "i64".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/types/json_reader.hpp"

namespace quarn::api {

struct StringOrNumber {
    using value_type = std::optional<double>;
    static bool read(JsonReader& r, value_type& out);
};

struct NonNegativeF64 {
    using value_type = std::optional<double>;
    static bool read(JsonReader& r, value_type& out);
};

struct NonNegativeU64 {
    using value_type = std::optional<std::uint64_t>;
    static bool read(JsonReader& r, value_type& out);
};

// A decimal float as text: optional sign, digits with an optional point (at least one digit),
// optional exponent; or inf, infinity, nan in any case. Too large gives infinity, too small zero.
std::optional<double> parse_float_literal(std::string_view text);

}  // namespace quarn::api
