// Our JSON text writer over nlohmann::json values: the pretty form (two-space indentation) of
// results and the compact form of error objects. Keys come out sorted (the value type keeps
// them so), floats in shortest round-trip form ("1.0", "1e20", "1e-7"), invalid UTF-8 in
// strings and keys replaced by U+FFFD. Writing never fails and never throws.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quarn {

std::string to_pretty_json(const nlohmann::json& value);
std::string to_compact_json(const nlohmann::json& value);

// One string, quoted and escaped as the writer prints it, appended to `out`. For writers that
// lay out a known shape themselves (large lists written without building values first).
void append_json_string(std::string& out, std::string_view text);

// One float as the writer prints it; not-finite values print as "null".
std::string format_json_float(double value);

}  // namespace quarn
