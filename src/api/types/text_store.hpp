// What the rows of a compact list are made of: texts kept one after the other in one store,
// each named by a small reference (offset and size) in place of a string of its own, and
// numbers kept plain with a bit of the row's flags saying whether each was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::api {

// A text in a TextStore, or none.
struct TextRef {
    static constexpr std::uint32_t absent = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t offset = 0;
    std::uint32_t size = absent;
};

// Keeps a given number and sets its bit.
template <class T, class Flags>
void keep_given(const std::optional<T>& value, T& into, Flags& flags, Flags bit) {
    if (!value) return;
    into = *value;
    flags |= bit;
}

// The number when its bit is set, else none.
template <class T, class Flags>
std::optional<T> if_given(Flags flags, Flags bit, T value) {
    return (flags & bit) != 0 ? std::optional<T>(value) : std::nullopt;
}

// The reference to a text of a store appended at `base` (see TextStore::append).
constexpr TextRef rebased(TextRef ref, std::uint32_t base) {
    return ref.size == TextRef::absent ? ref : TextRef{ref.offset + base, ref.size};
}

// Texts appended one after the other; a reference stays valid as the store grows. Bodies are
// capped far below 4 GiB, so 32-bit offsets hold every text read from them.
class TextStore {
  public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    TextRef add(std::string_view text);
    TextRef add(const std::optional<std::string>& text) {
        return text ? add(std::string_view(*text)) : TextRef{};
    }
    std::optional<std::string_view> get(TextRef ref) const {
        if (ref.size == TextRef::absent) return std::nullopt;
        return std::string_view(bytes_.data() + ref.offset, ref.size);
    }
    std::size_t size() const { return bytes_.size(); }
    // Adds another store's texts after these; its references then hold with size() (as it
    // stood before) added to their offsets (see rebased).
    void append(const TextStore& later) { bytes_.append(later.bytes_); }

  private:
    std::string bytes_;
};

}  // namespace quarn::api
