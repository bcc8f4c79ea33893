// Test helper: controller records read from a JSON text by the program's own reader, so test
// data looks like what the controller sends.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "api/types/record.hpp"

namespace quarn::testing {

template <class T>
T record_from_json(std::string_view text) {
    auto value = api::read_document<T>(text);
    if (!value) throw std::runtime_error("test data does not read: " + value.error().to_string());
    return std::move(*value);
}

template <class T>
std::vector<T> records_from_json(std::string_view text) {
    return record_from_json<std::vector<T>>(text);
}

}  // namespace quarn::testing
