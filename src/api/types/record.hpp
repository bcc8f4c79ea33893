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
inline constexpr auto keys = std::apply(
    [](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.key...}; },
    RecordInfo<R>::fields);

template <class R>
inline constexpr auto presences = std::apply(
    [](const auto&... f) { return std::array<Presence, sizeof...(f)>{f.presence...}; },
    RecordInfo<R>::fields);

template <class R>
inline constexpr auto alias_table = std::apply(
    [](const auto&... f) {
      return std::array<std::array<std::string_view, 2>, sizeof...(f)>{f.aliases...};
    },
    RecordInfo<R>::fields);

std::string struct_length_text(std::string_view name, std::size_t fields);

}  // namespace detail

namespace detail {

// Bit min(L, 63) is set when a key or alias of R is L bytes long: most keys that name no field
// are dismissed by their length alone, before any comparison.
template <class R>
inline constexpr std::uint64_t key_length_mask = [] {
  std::uint64_t mask = 0;
  const auto add = [&mask](std::string_view key) {
    mask |= std::uint64_t{1} << (key.size() < 63 ? key.size() : 63);
  };
  for (std::size_t i = 0; i < keys<R>.size(); ++i) {
    add(keys<R>[i]);
    for (std::size_t k = 0; k < alias_table<R>[i].size(); ++k)
      if (!alias_table<R>[i][k].empty()) add(alias_table<R>[i][k]);
  }
  return mask;
}();

struct AliasEntry {
  std::string_view alias;
  std::size_t field;
};

// The aliases of R, flattened to those that are given (most records have none).
template <class R>
inline constexpr auto alias_entries = [] {
  constexpr std::size_t count = [] {
    std::size_t c = 0;
    for (std::size_t i = 0; i < alias_table<R>.size(); ++i)
      for (std::size_t k = 0; k < alias_table<R>[i].size(); ++k)
        if (!alias_table<R>[i][k].empty()) ++c;
    return c;
  }();
  std::array<AliasEntry, count> entries{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < alias_table<R>.size(); ++i)
    for (std::size_t k = 0; k < alias_table<R>[i].size(); ++k)
      if (!alias_table<R>[i][k].empty()) entries[next++] = AliasEntry{alias_table<R>[i][k], i};
  return entries;
}();

// Byte-for-byte equality, the cheap checks (length, first byte) first.
constexpr bool same_key(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

}  // namespace detail

// The position of the field that a decoded key names, compared byte for byte (aliases too), or
// the field count when the key names no field.
template <Record R>
constexpr std::size_t field_index(std::string_view key) noexcept {
  constexpr std::size_t n = detail::field_count<R>;
  const std::size_t length_bit = key.size() < 63 ? key.size() : 63;
  if ((detail::key_length_mask<R> >> length_bit & 1) == 0) return n;
  for (std::size_t i = 0; i < n; ++i) {
    if (detail::same_key(detail::keys<R>[i], key)) return i;
  }
  for (const auto& entry : detail::alias_entries<R>) {
    if (detail::same_key(entry.alias, key)) return entry.field;
  }
  return n;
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
  if (!ValueReader<T>::read(reader, value) || !reader.finish())
    return std::unexpected(reader.error());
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
