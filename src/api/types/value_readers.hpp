// Value readers: how one JSON value becomes one C++ value, by declared type.
//
// ValueReader<T>::read(JsonReader&, T&) reads the value ahead into T (default-constructed before)
// and returns false on failure (the reader holds the error). Provided for:
//   std::string ("a string"), bool ("a boolean"), std::uint16_t/uint32_t/uint64_t ("u16"/"u32"/
//   "u64"), std::int32_t/int64_t ("i32"/"i64"), double ("f64", integers converted),
//   std::optional<T> (null gives none, anything else reads as T), std::vector<T> (a list,
//   "a sequence"), std::map<std::string, T> (an object as a map, "a map"; a repeated key keeps
//   the last value), nlohmann::json (any JSON value, kept whole), and every declared record
//   (record.hpp).
// A "kind" is any type with `using value_type = ...;` and
// `static bool read(JsonReader&, value_type&)`; ValueReader<T> is the default kind of a T.
// Special kinds that a field table names explicitly: StringOrNumber, NonNegativeF64,
// NonNegativeU64 (special_kinds.hpp).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/json_reader.hpp"
#include "platform/thread_cache.hpp"

namespace quarn::api {

template <class T>
struct ValueReader;  // specialised below and for records in record.hpp

// Walks the array ahead ('[' peeked): `element()` reads each element in turn. The array takes
// one level of the nesting budget while it is read.
template <class ReadElement>
bool read_array_elements(JsonReader& r, ReadElement&& element) {
    if (!r.enter()) return false;
    r.take();
    bool first = true;
    for (;;) {
        const auto step = r.next_element(first);
        if (step == JsonReader::Step::error) return false;
        if (step == JsonReader::Step::end) break;
        if (!element()) return false;
    }
    r.take();
    r.leave();
    return true;
}

// Walks the object ahead ('{' peeked): `member(key)` gets each decoded key (valid until the next
// key is read) and reads the ':' and the value. The object takes one level of the nesting budget.
template <class ReadMember>
bool read_object_members(JsonReader& r, ReadMember&& member) {
    if (!r.enter()) return false;
    r.take();
    bool first = true;
    for (;;) {
        const auto step = r.next_member(first);
        if (step == JsonReader::Step::error) return false;
        if (step == JsonReader::Step::end) break;
        std::string_view key;
        if (!r.read_key(key) || !member(key)) return false;
    }
    r.take();
    r.leave();
    return true;
}

template <>
struct ValueReader<std::string> {
    using value_type = std::string;
    static bool read(JsonReader& r, std::string& out) {
        const int c = r.peek();
        if (c == '"') return r.read_string(out);
        if (c < 0) return r.fail_peeked(read_text::eof_value);
        return r.invalid_type("a string");
    }
};

template <>
struct ValueReader<bool> {
    using value_type = bool;
    static bool read(JsonReader& r, bool& out) {
        const int c = r.peek();
        if (c == 't') {
            out = true;
            return r.read_literal("true");
        }
        if (c == 'f') {
            out = false;
            return r.read_literal("false");
        }
        if (c < 0) return r.fail_peeked(read_text::eof_value);
        return r.invalid_type("a boolean");
    }
};

namespace detail {

template <class Int>
constexpr std::string_view integer_word() {
    if constexpr (std::is_same_v<Int, std::uint8_t>)
        return "u8";
    else if constexpr (std::is_same_v<Int, std::uint16_t>)
        return "u16";
    else if constexpr (std::is_same_v<Int, std::uint32_t>)
        return "u32";
    else if constexpr (std::is_same_v<Int, std::uint64_t>)
        return "u64";
    else if constexpr (std::is_same_v<Int, std::int8_t>)
        return "i8";
    else if constexpr (std::is_same_v<Int, std::int16_t>)
        return "i16";
    else if constexpr (std::is_same_v<Int, std::int32_t>)
        return "i32";
    else
        return "i64";
}

// Reads a JSON number, or fails with the wrong-type error when the value ahead is none.
inline bool read_any_number(JsonReader& r, JsonNumber& n, std::string_view expected) {
    const int c = r.peek();
    if (c == '-' || (c >= '0' && c <= '9')) return r.read_number(n);
    if (c < 0) return r.fail_peeked(read_text::eof_value);
    return r.invalid_type(expected);
}

}  // namespace detail

template <class Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool> &&
         !std::is_same_v<Int, char>) struct ValueReader<Int> {
    using value_type = Int;
    static bool read(JsonReader& r, Int& out) {
        constexpr std::string_view word = detail::integer_word<Int>();
        JsonNumber n;
        if (!detail::read_any_number(r, n, word)) return false;
        switch (n.type) {
            case JsonNumber::Type::unsigned_int:
                if (n.u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
                    return r.invalid_value(n, word);
                out = static_cast<Int>(n.u);
                return true;
            case JsonNumber::Type::signed_int:
                if constexpr (std::is_unsigned_v<Int>) {
                    return r.invalid_value(n, word);
                } else {
                    if (n.i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()))
                        return r.invalid_value(n, word);
                    out = static_cast<Int>(n.i);
                    return true;
                }
            case JsonNumber::Type::floating:
                break;
        }
        std::string message = "invalid type: " + n.describe() + ", expected ";
        message += word;
        return r.fail(message);
    }
};

template <>
struct ValueReader<double> {
    using value_type = double;
    static bool read(JsonReader& r, double& out) {
        JsonNumber n;
        if (!detail::read_any_number(r, n, "f64")) return false;
        out = n.as_double();
        return true;
    }
};

template <class T>
struct ValueReader<std::optional<T>> {
    using value_type = std::optional<T>;
    static bool read(JsonReader& r, std::optional<T>& out) {
        if (r.peek() == 'n') {
            out.reset();
            return r.read_literal("null");
        }
        out.emplace();
        return ValueReader<T>::read(r, *out);
    }
};

namespace detail {

// The elements of a short list while it is read: kept from one list to the next (per element
// type and thread), so the many short lists of a body (a device's port table, a client's
// tags) are read into warm memory and moved once into storage of their exact size, in place of
// growing by doubling. A list longer than `limit` goes on straight in its own vector.
template <class T>
class ListScratch {
  public:
    static constexpr std::size_t limit = 64;

    ListScratch() {
        auto* free = pool();
        if (free != nullptr && !free->empty()) {
            items_ = std::move(free->back());
            free->pop_back();
        }
        items_.reserve(limit);
    }
    ~ListScratch() {
        items_.clear();
        auto* free = pool();
        if (free == nullptr) return;
        try {
            free->push_back(std::move(items_));
        } catch (const std::bad_alloc&) {
            // Not kept for the next list: it is only warm memory.
        }
    }
    ListScratch(const ListScratch&) = delete;
    ListScratch& operator=(const ListScratch&) = delete;

    std::vector<T>& items() { return items_; }

    // Moves the elements read so far to the end of `out`, with room for `extra` more.
    void move_to(std::vector<T>& out, std::size_t extra) {
        out.reserve(out.size() + items_.size() + extra);
        for (T& item : items_) out.push_back(std::move(item));
        items_.clear();
    }

  private:
    // One vector per list being read at once (lists of T nested in T); none when there is no
    // memory for the pool (the lists are then read into memory of their own).
    static std::vector<std::vector<T>>* pool() {
        return platform::thread_cache<std::vector<std::vector<T>>>();
    }

    std::vector<T> items_;
};

}  // namespace detail

// A list: elements read in order; the first that fails fails the list. A list read into a
// vector with room reserved by the caller goes straight there.
template <class T>
struct ValueReader<std::vector<T>> {
    using value_type = std::vector<T>;
    static bool read(JsonReader& r, std::vector<T>& out) {
        const int c = r.peek();
        if (c != '[') {
            if (c < 0) return r.fail_peeked(read_text::eof_value);
            return r.invalid_type("a sequence");
        }
        if (out.capacity() > out.size()) {
            return read_array_elements(r, [&] {
                out.emplace_back();
                return ValueReader<T>::read(r, out.back());
            });
        }
        detail::ListScratch<T> scratch;
        std::vector<T>& items = scratch.items();
        bool long_list = false;
        const bool read = read_array_elements(r, [&] {
            if (!long_list && items.size() == detail::ListScratch<T>::limit) {
                scratch.move_to(out, detail::ListScratch<T>::limit);
                long_list = true;
            }
            T& element = long_list ? out.emplace_back() : items.emplace_back();
            return ValueReader<T>::read(r, element);
        });
        if (!long_list) scratch.move_to(out, 0);
        return read;
    }
};

// An object read as a map from its keys; a key given again replaces the earlier value.
template <class T>
struct ValueReader<std::map<std::string, T>> {
    using value_type = std::map<std::string, T>;
    static bool read(JsonReader& r, value_type& out) {
        const int c = r.peek();
        if (c != '{') {
            if (c < 0) return r.fail_peeked(read_text::eof_value);
            return r.invalid_type("a map");
        }
        return read_object_members(r, [&](std::string_view key) {
            std::string owned(key);
            T value{};
            if (!r.read_colon() || !ValueReader<T>::read(r, value)) return false;
            out.insert_or_assign(std::move(owned), std::move(value));
            return true;
        });
    }
};

// Any JSON value, kept whole as nlohmann::json. Arrays and objects inside count against the
// nesting budget (which also bounds this reader's recursion); a repeated key keeps the last value.
template <>
struct ValueReader<nlohmann::json> {
    using value_type = nlohmann::json;
    static bool read(JsonReader& r, nlohmann::json& out);
};

// read_record_list<T>: the list reader of a record (or any value) type, by name.
template <class T>
bool read_record_list(JsonReader& r, std::vector<T>& out) {
    return ValueReader<std::vector<T>>::read(r, out);
}

// optional_record_reader<T>: null gives none, anything else is read by T's reader.
template <class T>
using optional_record_reader = ValueReader<std::optional<T>>;

}  // namespace quarn::api
