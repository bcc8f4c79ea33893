// Texts of a compact list kept one after the other in one store, each named by a small
// reference (offset and size) in place of a string of its own.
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
