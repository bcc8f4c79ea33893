/*
 * Appends a text to the store; its reference holds the offset from before the append.
 */
#include "api/types/text_store.hpp"

namespace quarn::api {

TextRef TextStore::add(std::string_view text) {
    const TextRef ref{static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())};
    bytes_.append(text);
    return ref;
}

}  // namespace quarn::api
