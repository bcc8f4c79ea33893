// The record framework: every controller record is declared once as a field table, and one
// generic reader reads it in object form or array form with the exact errors and positions.
//
// Declaring a record:
//
//   struct Client {
//     std::optional<std::string> mac_address;
//     std::optional<std::string> client_type;
//     bool is_wired = false;
//     std::vector<PortEntry> ports;
//     std::optional<double> poe_power;
//   };
//   template <>
//   struct RecordInfo<Client> {
//     static constexpr std::string_view name = "Client";   // "struct Client", "... with N elements"
//     static constexpr auto fields = std::tuple{
//         field<&Client::mac_address>("macAddress", Presence::optional),
//         field<&Client::client_type>("clientType", Presence::optional, {"type"}),  // an alias
//         field<&Client::is_wired>("is_wired", Presence::defaulted),
//         field<&Client::ports>("port_table", Presence::defaulted),
//         field<&Client::poe_power, StringOrNumber>("poe_power", Presence::defaulted),  // a kind
//     };
//   };
//
// Table order is declaration order: the array form and the missing-field check follow it.
// Presence: required (absent fails "missing field `k`"; a short array fails "invalid length"),
// optional (absent leaves the member as constructed, i.e. none; a short array still fails),
// defaulted (absent or past the end of a short array leaves the member as constructed: false,
// empty list, none). Null handling belongs to the kind: std::optional<T> members take null,
// everything else refuses it. The field's kind defaults to ValueReader<member type>; name another
// kind (special_kinds.hpp) as the second template argument. Records nest: a member whose type is
// a declared record, std::optional of one or std::vector of one just works.
//
// Reading:
//   read_document<T>(body) -> ReadResult<T>   whole body: one value, then only whitespace
//   read_record(reader, out) / ValueReader<T>  inside a read in progress
//   field_index<T>(key) -> position of the field a decoded key names (aliases too), or N.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "api/types/json_reader.hpp"
#include "api/types/read_error.hpp"
#include "api/types/value_readers.hpp"

namespace quarn::api {

enum class Presence { required, optional, defaulted };

// Specialise per record with `name` and `fields`; the empty primary marks "not a record".
template <class R>
struct RecordInfo {};

template <class R>
concept Record = requires {
    { RecordInfo<R>::name } -> std::convertible_to<std::string_view>;
    RecordInfo<R>::fields;
};

namespace detail {
template <auto Member>
struct member_traits;
template <class R, class T, T R::*M>
struct member_traits<M> {
    using record_type = R;
    using value_type = T;
};
}  // namespace detail

template <auto Member, class Kind>
struct Field {
    using record_type = typename detail::member_traits<Member>::record_type;
    using member_type = typename detail::member_traits<Member>::value_type;
    static_assert(std::is_same_v<typename Kind::value_type, member_type>,
                  "the field's kind must read the member's type");

    std::string_view key;
    Presence presence;
    std::array<std::string_view, 2> aliases{};

    static bool read(JsonReader& r, record_type& record) { return Kind::read(r, record.*Member); }
};

template <auto Member, class Kind = ValueReader<typename detail::member_traits<Member>::value_type>>
constexpr Field<Member, Kind> field(std::string_view key, Presence presence,
                                    std::array<std::string_view, 2> aliases = {}) {
    return Field<Member, Kind>{key, presence, aliases};
}

namespace detail {

template <class R>
using fields_t = std::remove_cvref_t<decltype(RecordInfo<R>::fields)>;

template <class R>
inline constexpr std::size_t field_count = std::tuple_size_v<fields_t<R>>;

template <class R>
using field_reader = bool (*)(JsonReader&, R&);

template <class R, std::size_t... I>
constexpr auto make_readers(std::index_sequence<I...>) {
    return std::array<field_reader<R>, sizeof...(I)>{&std::tuple_element_t<I, fields_t<R>>::read...};
}

template <class R>
inline constexpr auto readers = make_readers<R>(std::make_index_sequence<field_count<R>>{});

template <class R>
inline constexpr auto keys =
    std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.key...}; },
               RecordInfo<R>::fields);

template <class R>
inline constexpr auto presences =
    std::apply([](const auto&... f) { return std::array<Presence, sizeof...(f)>{f.presence...}; },
               RecordInfo<R>::fields);

template <class R>
inline constexpr auto alias_table = std::apply(
    [](const auto&... f) { return std::array<std::array<std::string_view, 2>, sizeof...(f)>{f.aliases...}; },
    RecordInfo<R>::fields);

std::string struct_length_text(std::string_view name, std::size_t fields);

}  // namespace detail

namespace detail {

struct KeyEntry {
    std::string_view key;
    std::size_t field;
};

// Every key of R and then every given alias, each with the position of its field.
template <class R>
inline constexpr auto key_entries = [] {
    constexpr std::size_t count = [] {
        std::size_t c = keys<R>.size();
        for (std::size_t i = 0; i < alias_table<R>.size(); ++i)
            for (std::size_t k = 0; k < alias_table<R>[i].size(); ++k)
                if (!alias_table<R>[i][k].empty()) ++c;
        return c;
    }();
    std::array<KeyEntry, count> entries{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < keys<R>.size(); ++i) entries[next++] = KeyEntry{keys<R>[i], i};
    for (std::size_t i = 0; i < alias_table<R>.size(); ++i)
        for (std::size_t k = 0; k < alias_table<R>[i].size(); ++k)
            if (!alias_table<R>[i][k].empty()) entries[next++] = KeyEntry{alias_table<R>[i][k], i};
    return entries;
}();

// What a key is hashed by: its length and its first, middle and last bytes.
constexpr std::uint64_t key_signature(std::string_view key) noexcept {
    const std::size_t n = key.size();
    if (n == 0) return 0;
    const auto byte = [&key](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(key[i]));
    };
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) | byte(0) << 32 | byte(n / 2) << 40 |
           byte(n - 1) << 48;
}

constexpr std::size_t key_slot(std::uint64_t signature, std::uint64_t multiplier, unsigned bits) noexcept {
    return static_cast<std::size_t>((signature * multiplier) >> (64 - bits));
}

// A perfect hash of R's keys, found at compile time: a multiplier under which no two keys of
// different signatures share a slot. Each slot holds an index into key_entries<R>, or `empty`.
// A key that names no field is dismissed after one slot lookup and one comparison.
template <class R>
struct KeyTable {
    static constexpr std::uint16_t empty = 0xFFFF;
    static constexpr std::size_t entry_count = key_entries<R>.size();
    static constexpr unsigned bits = [] {
        unsigned b = 2;
        while ((std::size_t{1} << b) < 4 * entry_count) ++b;
        return b;
    }();
    static constexpr std::size_t size = std::size_t{1} << bits;

    std::uint64_t multiplier = 0;
    std::array<std::uint16_t, size> slots{};
};

template <class R>
constexpr bool fill_key_table(KeyTable<R>& table, std::uint64_t multiplier) {
    constexpr auto& entries = key_entries<R>;
    table.multiplier = multiplier;
    table.slots.fill(KeyTable<R>::empty);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::uint16_t& slot =
            table.slots[key_slot(key_signature(entries[e].key), multiplier, KeyTable<R>::bits)];
        if (slot == KeyTable<R>::empty) {
            slot = static_cast<std::uint16_t>(e);
            continue;
        }
        // The same text twice: the first entry (a key before an alias) is the one found.
        if (entries[slot].key == entries[e].key) continue;
        return false;
    }
    return true;
}

template <class R>
inline constexpr KeyTable<R> key_table = [] {
    static_assert(key_entries<R>.size() < KeyTable<R>::empty, "too many keys for one record");
    KeyTable<R> table{};
    std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    for (int attempt = 0; attempt < 100000; ++attempt) {
        if (fill_key_table(table, multiplier)) return table;
        multiplier = multiplier * 6364136223846793005ull + 1442695040888963407ull;
        multiplier |= 1;
    }
    // No multiplier separates them (two keys of one signature): a compile-time error.
    throw "no perfect hash for the keys of this record";
}();

}  // namespace detail

// The position of the field that a decoded key names, compared byte for byte (aliases too), or
// the field count when the key names no field.
template <Record R>
constexpr std::size_t field_index(std::string_view key) noexcept {
    constexpr std::size_t n = detail::field_count<R>;
    constexpr auto& table = detail::key_table<R>;
    const std::uint16_t slot =
        table.slots[detail::key_slot(detail::key_signature(key), table.multiplier, table.bits)];
    if (slot == table.empty) return n;
    const detail::KeyEntry& entry = detail::key_entries<R>[slot];
    return entry.key == key ? entry.field : n;
}

// Reads one record (object or array form) at the value ahead into `out`, which must be freshly
// constructed: fields that are not given keep their constructed values.
template <Record R>
bool read_record(JsonReader& r, R& out) {
    constexpr std::size_t n = detail::field_count<R>;
    constexpr std::string_view name = RecordInfo<R>::name;
    const int c = r.peek();
    if (c == '{') {
        std::array<bool, n> seen{};
        const bool members_read = read_object_members(r, [&](std::string_view key) {
            const std::size_t index = field_index<R>(key);
            if (index == n) return r.read_colon() && r.skip_value();
            if (seen[index]) {
                std::string message = "duplicate field `";
                message += detail::keys<R>[index];
                message += '`';
                return r.fail(message);
            }
            seen[index] = true;
            return r.read_colon() && detail::readers<R>[index](r, out);
        });
        if (!members_read) return false;
        // Positioned at the closing brace, which is taken.
        for (std::size_t i = 0; i < n; ++i) {
            if (!seen[i] && detail::presences<R>[i] == Presence::required) {
                std::string message = "missing field `";
                message += detail::keys<R>[i];
                message += '`';
                return r.fail(message);
            }
        }
        return true;
    }
    if (c == '[') {
        if (!r.enter()) return false;
        r.take();
        bool first = true;
        bool ended = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!ended) {
                const auto step = r.next_element(first);
                if (step == JsonReader::Step::error) return false;
                if (step == JsonReader::Step::item) {
                    if (!detail::readers<R>[i](r, out)) return false;
                    continue;
                }
                ended = true;
            }
            if (detail::presences<R>[i] == Presence::defaulted) continue;
            r.take();  // ']'
            return r.fail("invalid length " + std::to_string(i) + ", expected " +
                          detail::struct_length_text(name, n));
        }
        if (!r.end_record_array()) return false;
        r.leave();
        return true;
    }
    if (c < 0) return r.fail_peeked(read_text::eof_value);
    return r.invalid_type("struct ", name);
}

template <Record R>
struct ValueReader<R> {
    using value_type = R;
    static bool read(JsonReader& r, R& out) { return read_record(r, out); }
};

// Reads a whole body as one T: the value, then nothing but whitespace.
template <class T>
ReadResult<T> read_document(std::string_view body) {
    JsonReader reader(body);
    T value{};
    if (!ValueReader<T>::read(reader, value) || !reader.finish()) return std::unexpected(reader.error());
    return value;
}

// The same with a named kind (for example StringOrNumber) in place of T's own reader.
template <class Kind>
ReadResult<typename Kind::value_type> read_document_as(std::string_view body) {
    JsonReader reader(body);
    typename Kind::value_type value{};
    if (!Kind::read(reader, value) || !reader.finish()) return std::unexpected(reader.error());
    return value;
}

}  // namespace quarn::api
