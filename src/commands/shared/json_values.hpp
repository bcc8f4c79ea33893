// Small helpers of the commands' JSON objects: the mask of some keys of a key table, for
// objects that print a part of a larger shape (a list row of a detail object's keys), and the
// value of written text, for callers that check what a command writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"

namespace quarn::commands {

// The keys at these indices of a key table, and no other.
constexpr KeyMask keys_mask(std::initializer_list<std::size_t> indices) {
    KeyMask mask{0};
    for (std::size_t index : indices) mask.bits |= std::uint64_t{1} << index;
    return mask;
}

// What `write(writer)` writes, read back as a value.
template <class Write>
nlohmann::json written_value(Write&& write) {
    return json_value_of(pretty_json_text(std::forward<Write>(write)));
}

}  // namespace quarn::commands
