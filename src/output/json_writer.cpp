#include "output/json_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace quarn {

namespace {

// nlohmann's own serializer prints floats as "1e+20" and "1.0e-07"; strings and keys we leave
// to it, with replacement of invalid UTF-8, and lay out containers and numbers ourselves.
void append_string(std::string& out, std::string_view text) {
    // Fast path for the common text that needs no escaping and no UTF-8 check: printable
    // ASCII without '"' or '\\' is written as it is, exactly as the serializer would.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest round-trip digits, laid out like this: plain decimals for exponents from 1e-5 up to
// below 1e16, else "d.ddde±x" without '+' and without leading zeros; integral values keep ".0".
void append_float(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value)) out += '-';
    value = std::fabs(value);
    if (value == 0.0) {
        out += "0.0";
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc{}) {  // cannot happen with this buffer size
        out += "null";
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::string_view exp_text = text.substr(e + 1);
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    const int length = static_cast<int>(digits.size());
    const int kk = exponent + 1;  // 10^(kk-1) <= value < 10^kk
    const int k = kk - length;    // value = digits * 10^k
    if (k >= 0 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out.append(digits, 0, static_cast<std::size_t>(kk));
        out += '.';
        out.append(digits, static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
}

void write_value(std::string& out, const nlohmann::json& value, int indent, int depth) {
    const bool pretty = indent >= 0;
    auto newline = [&](int level) {
        out += '\n';
        out.append(static_cast<std::size_t>(indent * level), ' ');
    };
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            if (value.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                if (pretty) newline(depth + 1);
                append_string(out, key);
                out += pretty ? ": " : ":";
                write_value(out, member, indent, depth + 1);
            }
            if (pretty) newline(depth);
            out += '}';
            return;
        }
        case nlohmann::json::value_t::array: {
            if (value.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                if (pretty) newline(depth + 1);
                write_value(out, element, indent, depth + 1);
            }
            if (pretty) newline(depth);
            out += ']';
            return;
        }
        case nlohmann::json::value_t::string:
            append_string(out, value.get_ref<const std::string&>());
            return;
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case nlohmann::json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            return;
        case nlohmann::json::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            return;
        case nlohmann::json::value_t::number_float:
            append_float(out, value.get<double>());
            return;
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::binary:     // never built by this program
        case nlohmann::json::value_t::discarded:  // likewise
            out += "null";
            return;
    }
}

}  // namespace

std::string to_pretty_json(const nlohmann::json& value) {
    std::string out;
    write_value(out, value, 2, 0);
    return out;
}

std::string to_compact_json(const nlohmann::json& value) {
    std::string out;
    write_value(out, value, -1, 0);
    return out;
}

void append_json_string(std::string& out, std::string_view text) { append_string(out, text); }

std::string format_json_float(double value) {
    std::string out;
    append_float(out, value);
    return out;
}

}  // namespace quarn
