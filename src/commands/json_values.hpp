// Small builders of JSON row values: an optional value or null, a float that is null when
// absent or not finite.
#pragma once

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

namespace quarn::commands {

template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

inline nlohmann::json finite_or_null(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace quarn::commands
