/*
 * Implements the JSON writer: string escaping with a plain-ASCII fast path, a layout for shortest
 * round-trip floats, and comma, line-break and indentation bookkeeping driven by a stack of
 * per-container flags. Text accumulates in out_. A streaming writer hands out_ to its drain after
 * a container closes once the chunk size is reached, and it keeps the first failure. Parts copy
 * another writer's nesting state so that stretches written apart can be joined back in order.
 */
#include "output/json_writer.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/unicode.hpp"

namespace quarn {

namespace {

// Only control bytes below 0x20, the quote and the backslash are escaped; bytes from 0x80 up pass
// through as UTF-8.
bool needs_escape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// A line break and the indentation of up to 64 levels, cut to length as needed.
constexpr std::string_view line_breaks =
    "\n                                                                "
    "                                                                ";

void append_escape(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            constexpr char hex[] = "0123456789abcdef";
            const char text[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            out.append(text, sizeof text);
            return;
        }
    }
}

// Valid UTF-8 is written as it is, with the escapes nlohmann's serializer uses; text with
// invalid UTF-8 is left to that serializer, whose replacement rule is the one users see.
void append_string(std::string& out, std::string_view text) {
    // Most texts are plain ASCII with nothing to escape: one look at each byte, one copy.
    std::size_t plain = 0;
    // Measures the leading run of ASCII bytes that need no escape. When that run covers the whole
    // text, the output is one quote, one copy and one quote.
    while (plain < text.size()) {
        const auto byte = static_cast<unsigned char>(text[plain]);
        if (byte >= 0x80 || needs_escape(byte)) break;
        ++plain;
    }
    if (plain == text.size()) {
        const std::size_t at = out.size();
        // The string grows once and the text is copied with memcpy, instead of three separate
        // appends.
        out.resize(at + text.size() + 2);
        char* to = out.data() + at;
        *to = '"';
        std::memcpy(to + 1, text.data(), text.size());
        to[text.size() + 1] = '"';
        return;
    }
    bool ascii = true;
    // The prefix already scanned is ASCII, so only the rest is checked for high bytes; pure ASCII
    // text skips the UTF-8 validation.
    for (char c : text.substr(plain)) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (!ascii && !platform::is_valid_utf8(text)) {
        // On invalid UTF-8 the whole text, quotes included, comes from nlohmann's dump with the
        // replace handler, which puts U+FFFD for bad sequences.
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    // run marks where the pending unescaped bytes begin. They are copied in one piece before each
    // escape, and the tail after the last escape is copied at the end.
    std::size_t run = 0;
    for (std::size_t i = plain; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!needs_escape(byte)) continue;
        out.append(text.data() + run, i - run);
        append_escape(out, byte);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

// Shortest round-trip digits, laid out like this: plain decimals for exponents from 1e-5 up to
// below 1e16, else "d.ddde±x" without '+' and without leading zeros; integral values keep ".0".
void append_float(std::string& out, double value) {
    // NaN and the infinities have no JSON number form, so they are printed as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The sign is written first so the layout below works on the magnitude; negative zero gives
    // "-0.0".
    if (std::signbit(value)) out += '-';
    value = std::fabs(value);
    if (value == 0.0) {
        out += "0.0";
        return;
    }
    char buffer[64];
    // Scientific to_chars gives the shortest round-trip digits as d.ddde±XX. The digits are
    // collected without the point, and the exponent is parsed after dropping any '+'.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc{}) {  // cannot happen with this buffer size
        out += "null";
        return;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    char digit_buffer[32];
    std::size_t length = 0;
    for (char c : text.substr(0, e)) {
        if (c != '.') digit_buffer[length++] = c;
    }
    const std::string_view digits(digit_buffer, length);
    int exponent = 0;
    std::string_view exp_text = text.substr(e + 1);
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    const int count = static_cast<int>(length);
    // For example, 1234.5 gives digits 12345 and exponent 3, so kk=4 and k=-1, and the second
    // branch prints 1234.5. For 1e20, kk=21 and the last branch prints 1e20. For 0.00012, kk=-3
    // and the third branch prints 0.00012.
    const int kk = exponent + 1;  // 10^(kk-1) <= value < 10^kk
    const int k = kk - count;     // value = digits * 10^k
    // Integral values below 1e16 are the digits padded with k zeros, plus ".0". For 100, the
    // digits are 1, kk=3 and k=2, which gives 100.0.
    if (k >= 0 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        char exp_buffer[8];
        auto [exp_end, exp_ec] = std::to_chars(exp_buffer, exp_buffer + sizeof exp_buffer, kk - 1);
        out.append(exp_buffer, exp_end);
    }
}

template <class Integer>
void append_integer(std::string& out, Integer value) {
    // 24 bytes hold any 64-bit integer in decimal, including its sign.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

}  // namespace

JsonKeys::JsonKeys(std::initializer_list<std::string_view> names) {
    // Debug checks: at most 64 names, in strictly ascending order. greater_equal finding no
    // adjacent pair rules out both equal and descending neighbours.
    assert(names.size() <= 64);
    assert(std::ranges::adjacent_find(names, std::ranges::greater_equal{}) == names.end());
    names_.reserve(names.size());
    fragments_.reserve(names.size());
    for (std::string_view name : names) {
        names_.emplace_back(name);
        std::string fragment;
        // Each fragment is the quoted, escaped name plus ": ", built once per table.
        append_string(fragment, name);
        fragment += ": ";
        fragments_.push_back(std::move(fragment));
    }
}

std::optional<std::size_t> JsonKeys::find(std::string_view name) const {
    // A linear search over the names; the result is the index that key() and JsonObject::member
    // take.
    const auto found = std::ranges::find(names_, name);
    if (found == names_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - names_.begin());
}

JsonWriter::JsonWriter(Form form) : form_(form) {}

JsonWriter::JsonWriter(Form form, JsonDrain drain, std::size_t chunk)
    : form_(form), drain_(drain), chunk_(chunk) {
    // Reserves a quarter more than the chunk, because draining waits for a container to close and
    // out_ can pass the chunk size before that.
    out_.reserve(chunk + chunk / 4);
}

void JsonWriter::newline_indent(std::size_t level) {
    const std::size_t width = level * 2;
    // Copies the line feed and the spaces from the constant while they fit, which covers levels up
    // to 64; deeper levels build them. Level 2 takes the first 5 characters.
    if (width < line_breaks.size()) {
        out_.append(line_breaks.data(), width + 1);
        return;
    }
    out_ += '\n';
    out_.append(width, ' ');
}

// Before an array element or a member's key: the comma after the previous one and, in the
// pretty form, the line break and indentation.
void JsonWriter::before_value() {
    // A value that follows its key gets no comma or line break, because the key already had them.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // At top level, with no container open, nothing goes before the value.
    if (has_members_.empty()) return;
    // The innermost flag records whether that container has a member yet: the first member gets no
    // comma and sets the flag, and later members each get one.
    if (has_members_.back() != 0) {
        out_ += ',';
    } else {
        has_members_.back() = 1;
    }
    // The indentation depth equals the number of open containers.
    if (form_ == Form::Pretty) newline_indent(has_members_.size());
}

void JsonWriter::open(char bracket) {
    before_value();
    out_ += bracket;
    has_members_.push_back(0);
}

void JsonWriter::close(char bracket) {
    const bool had_members = has_members_.back() != 0;
    has_members_.pop_back();
    // A container with members puts its closing bracket on a new line at the outer depth. An empty
    // one closes right after opening, giving [] or {}.
    if (had_members && form_ == Form::Pretty) newline_indent(has_members_.size());
    out_ += bracket;
    // A drain is considered only after a close, never in the middle of a scalar.
    maybe_drain();
}

void JsonWriter::begin_object() { open('{'); }
void JsonWriter::end_object() { close('}'); }
void JsonWriter::begin_array() { open('['); }
void JsonWriter::end_array() { close(']'); }

void JsonWriter::key(const JsonKeys& keys, std::size_t index) {
    before_value();
    const std::string_view fragment = keys.fragment(index);
    // The compact form drops the fragment's final space.
    out_ += form_ == Form::Pretty ? fragment : fragment.substr(0, fragment.size() - 1);
    after_key_ = true;
}

void JsonWriter::key(std::string_view name) {
    before_value();
    append_string(out_, name);
    out_ += form_ == Form::Pretty ? ": " : ":";
    after_key_ = true;
}

void JsonWriter::null() {
    before_value();
    out_.append(std::string_view("null"));
}

void JsonWriter::boolean(bool value) {
    before_value();
    out_.append(value ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::integer(std::int64_t value) {
    before_value();
    append_integer(out_, value);
}

void JsonWriter::unsigned_integer(std::uint64_t value) {
    before_value();
    append_integer(out_, value);
}

void JsonWriter::number(double value) {
    before_value();
    append_float(out_, value);
}

void JsonWriter::string(std::string_view text) {
    before_value();
    append_string(out_, text);
}

void JsonWriter::json(const nlohmann::json& value) {
    // Walks the value recursively. nlohmann objects iterate in sorted key order, which is the
    // order the writer requires.
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            begin_object();
            for (const auto& [name, member] : value.items()) {
                key(name);
                json(member);
            }
            end_object();
            return;
        case nlohmann::json::value_t::array:
            begin_array();
            for (const auto& element : value) json(element);
            end_array();
            return;
        case nlohmann::json::value_t::string:
            string(value.get_ref<const std::string&>());
            return;
        case nlohmann::json::value_t::boolean:
            boolean(value.get<bool>());
            return;
        case nlohmann::json::value_t::number_integer:
            integer(value.get<std::int64_t>());
            return;
        case nlohmann::json::value_t::number_unsigned:
            unsigned_integer(value.get<std::uint64_t>());
            return;
        case nlohmann::json::value_t::number_float:
            number(value.get<double>());
            return;
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::binary:     // never built by this program
        case nlohmann::json::value_t::discarded:  // likewise
            null();
            return;
    }
}

void JsonWriter::maybe_drain() {
    // A writer without a drain keeps all its text in memory.
    if (drain_ != nullptr && out_.size() >= chunk_) drain();
}

void JsonWriter::drain() {
    // After the first failure, status_ stays failed and later text is thrown away, but the buffer
    // is still cleared, so memory stays bounded.
    if (status_ && !out_.empty()) status_ = drain_(out_);
    out_.clear();
}

WriteResult JsonWriter::finish() {
    // The line feed is added in both modes. An in-memory writer keeps it in out_ and returns its
    // untouched status.
    out_ += '\n';
    if (drain_ != nullptr) drain();
    return status_;
}

void JsonWriter::begin_part_of(const JsonWriter& writer, std::size_t room) {
    form_ = writer.form_;
    // The part copies the nesting flags and the after-key state, so its first row gets the comma
    // and indentation it would get in place. Its buffer is cleared but keeps at least room bytes.
    has_members_ = writer.has_members_;
    after_key_ = writer.after_key_;
    out_.clear();
    out_.reserve(room);
}

void JsonWriter::join_part(const JsonWriter& part) {
    // The writer takes back the part's state, so the next value follows the part's last row. With
    // a drain, pending text is flushed first to keep the order, then the part's text is handed
    // over directly.
    has_members_ = part.has_members_;
    after_key_ = part.after_key_;
    if (drain_ == nullptr) {
        out_ += part.out_;
        return;
    }
    // Handed on whole: no copy into this writer's buffer.
    drain();
    if (status_ && !part.out_.empty()) status_ = drain_(part.out_);
}

JsonObject::JsonObject(JsonWriter& writer, const JsonKeys& keys, KeyMask mask)
    : writer_(writer), keys_(keys), mask_(mask) {
    writer_.begin_object();
}

JsonObject::~JsonObject() noexcept(false) {
    // The object is closed only when no exception has started since it was opened; during
    // unwinding it is left open.
    if (std::uncaught_exceptions() == exceptions_) writer_.end_object();
}

JsonWriter* JsonObject::member(std::size_t index) {
    // Indices must not go back, and skipped ones are simply absent. A masked-out key still
    // advances next_ but writes nothing.
    assert(index >= next_ && index < keys_.size());
    next_ = index + 1;
    if (!mask_.has(index)) return nullptr;
    writer_.key(keys_, index);
    return &writer_;
}

std::string to_pretty_json(const nlohmann::json& value) {
    JsonWriter writer(JsonWriter::Form::Pretty);
    writer.json(value);
    return writer.take_text();
}

std::string to_compact_json(const nlohmann::json& value) {
    JsonWriter writer(JsonWriter::Form::Compact);
    writer.json(value);
    return writer.take_text();
}

// Parses with no callback and exceptions off, so malformed text yields nlohmann's discarded value
// instead of throwing.
nlohmann::json json_value_of(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

void append_json_string(std::string& out, std::string_view text) { append_string(out, text); }

std::string format_json_float(double value) {
    std::string out;
    append_float(out, value);
    return out;
}

}  // namespace quarn
