// The one JSON text writer of the program: results in the pretty form (two-space indentation),
// error objects in the compact form. Rows are written straight from records, member by member,
// into a buffer that can be handed to standard output in chunks as it fills; values that are
// built first (nlohmann::json) go through the same routines. Object keys must come in sorted
// byte order (as nlohmann's objects keep them); floats come out in shortest round-trip form
// ("1.0", "1e20", "1e-7"), invalid UTF-8 in strings and keys replaced by U+FFFD; empty
// containers are "[]" and "{}". Writing text never fails and never throws.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "output/streams.hpp"

namespace quarn {

// The keys of one object shape, given in sorted byte order, each quoted and escaped once so
// rows do not escape constant names again. At most 64 keys (a KeyMask is one word).
class JsonKeys {
  public:
    JsonKeys(std::initializer_list<std::string_view> names);

    std::size_t size() const { return names_.size(); }
    std::string_view name(std::size_t index) const { return names_[index]; }
    // `"name": ` (the pretty separator; the compact form drops the last space).
    std::string_view fragment(std::size_t index) const { return fragments_[index]; }
    std::optional<std::size_t> find(std::string_view name) const;

  private:
    std::vector<std::string> names_;
    std::vector<std::string> fragments_;
};

// Which keys of a JsonKeys table a row prints (bit i for key i).
struct KeyMask {
    std::uint64_t bits = ~std::uint64_t{0};
    bool has(std::size_t index) const { return (bits >> index) & 1U; }
};

class JsonWriter;

// A sink the writer hands its buffer to whenever it holds at least a chunk; the first failure
// is kept and later text is dropped.
using JsonDrain = WriteResult (*)(std::string_view);

class JsonWriter {
  public:
    enum class Form { Pretty, Compact };

    // Text collected in memory (text()).
    explicit JsonWriter(Form form = Form::Pretty);
    // Text handed to `drain` in chunks of about `chunk` bytes, the rest at finish().
    JsonWriter(Form form, JsonDrain drain, std::size_t chunk);

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();

    // The next member's key: from a key table, or any text (escaped here).
    void key(const JsonKeys& keys, std::size_t index);
    void key(std::string_view name);

    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);
    void number(double value);  // not-finite values print as null
    void string(std::string_view text);
    void json(const nlohmann::json& value);

    // Any value a row holds: bool, integer, float, text, nullptr, std::optional of those (null
    // when empty), nlohmann::json, or a range of those (an array).
    template <class T>
    void value(const T& v);

    // The text so far (in-memory writer).
    const std::string& text() const { return out_; }
    std::string take_text() { return std::move(out_); }

    // Streaming writer: a line feed ends the document, then the rest is drained.
    [[nodiscard]] WriteResult finish();

    // Parts: writers for stretches of a long array written on other threads. A part stands where
    // its writer stood when it was begun (inside the same containers, in the same form) and
    // keeps its room from one stretch to the next; joining adds its text to the writer's (or
    // hands it to the drain) and goes on from where the part stands.
    void begin_part_of(const JsonWriter& writer, std::size_t room);
    void join_part(const JsonWriter& part);
    std::size_t size() const { return out_.size(); }

  private:
    void before_value();
    void open(char bracket);
    void close(char bracket);
    void newline_indent(std::size_t level);
    void maybe_drain();
    void drain();

    std::string out_;
    Form form_;
    JsonDrain drain_ = nullptr;
    std::size_t chunk_ = 0;
    WriteResult status_;
    std::string has_members_;  // one flag (0 or 1) per open container
    bool after_key_ = false;
};

namespace json_detail {
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
// What a range-for loop can walk: a row's lists (a lighter test than <ranges>' input_range).
template <class T>
concept iterable = requires(const T& range) {
    std::begin(range);
    std::end(range);
};
}  // namespace json_detail

template <class T>
void JsonWriter::value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        boolean(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        integer(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        unsigned_integer(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        number(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        null();
    } else if constexpr (json_detail::is_optional<T>::value) {
        if (v) {
            value(*v);
        } else {
            null();
        }
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        json(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        string(std::string_view(v));
    } else {
        static_assert(json_detail::iterable<T>, "no JSON form for this type");
        begin_array();
        for (const auto& element : v) value(element);
        end_array();
    }
}

// Writes one object of a key table's shape: members in key order, those outside the mask left
// out. Members must be added in key-table order (checked in debug builds). The object is closed
// when it goes out of scope, which may throw as any writing may (std::bad_alloc); left by an
// exception, it is not closed: that text is abandoned, and closing it could throw again.
class JsonObject {
  public:
    JsonObject(JsonWriter& writer, const JsonKeys& keys, KeyMask mask = {});
    ~JsonObject() noexcept(false);
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // Writes the key and gives the writer for its value, or nothing when the key is left out.
    JsonWriter* member(std::size_t index);

    template <class T>
    void field(std::size_t index, const T& v) {
        if (JsonWriter* writer = member(index)) writer->value(v);
    }

  private:
    JsonWriter& writer_;
    const JsonKeys& keys_;
    KeyMask mask_;
    std::size_t next_ = 0;
    int exceptions_ = std::uncaught_exceptions();  // in flight when it was opened
};

std::string to_pretty_json(const nlohmann::json& value);
std::string to_compact_json(const nlohmann::json& value);

// One string, quoted and escaped as the writer prints it, appended to `out`.
void append_json_string(std::string& out, std::string_view text);

// One float as the writer prints it; not-finite values print as "null".
std::string format_json_float(double value);

// The value a writer's text stands for, read back: for callers that need a value of rows that
// are otherwise only written (checks of their content).
nlohmann::json json_value_of(std::string_view text);

// Pretty JSON text written by `write` to a JsonWriter, in memory (without a line feed).
template <class Write>
std::string pretty_json_text(Write&& write) {
    JsonWriter writer;
    write(writer);
    return writer.take_text();
}

}  // namespace quarn
