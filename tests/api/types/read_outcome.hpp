// Test helper: the outcome of reading a body as T, "ok" or the rendered error.
#pragma once

#include <string>
#include <string_view>

#include "api/types/record.hpp"

namespace quarn::api::testing {

template <class T>
std::string outcome(std::string_view body) {
    auto result = read_document<T>(body);
    return result ? std::string("ok") : result.error().to_string();
}

template <class Kind>
std::string outcome_as(std::string_view body) {
    auto result = read_document_as<Kind>(body);
    return result ? std::string("ok") : result.error().to_string();
}

}  // namespace quarn::api::testing
