/*
 * Reads any JSON value into an nlohmann::json tree by dispatching on the peeked byte. Arrays and
 * objects recurse through read for each element or member. A literal is assigned to out before its
 * spelling is checked, so a failed read can leave a partly built value behind. Numbers keep the
 * kind the reader reports.
 */
#include "api/types/value_readers.hpp"

#include <nlohmann/json.hpp>

namespace quarn::api {

bool ValueReader<nlohmann::json>::read(JsonReader& r, nlohmann::json& out) {
    switch (r.peek()) {
        case -1:
            return r.fail_peeked(read_text::eof_value);
        case 'n':
            out = nullptr;
            return r.read_literal("null");
        case 't':
            out = true;
            return r.read_literal("true");
        case 'f':
            out = false;
            return r.read_literal("false");
        case '"': {
            std::string text;
            if (!r.read_string(text)) return false;
            out = std::move(text);
            return true;
        }
        case '[': {
            out = nlohmann::json::array();
            return read_array_elements(r, [&] {
                nlohmann::json element;
                // Each element is read into its own value and pushed only once it is complete.
                if (!read(r, element)) return false;
                out.push_back(std::move(element));
                return true;
            });
        }
        case '{': {
            out = nlohmann::json::object();
            return read_object_members(r, [&](std::string_view key) {
                std::string owned(key);
                nlohmann::json value;
                // The colon must come before the value; a missing one stops the whole object read.
                if (!r.read_colon() || !read(r, value)) return false;
                // A repeated key overwrites the earlier value, so the last occurrence wins.
                out[std::move(owned)] = std::move(value);
                return true;
            });
        }
        default: {
            const int c = r.peek();
            // A byte that cannot start a number fails as an expected value.
            if (c != '-' && (c < '0' || c > '9')) return r.fail_peeked(read_text::expected_value);
            JsonNumber n;
            if (!r.read_number(n)) return false;
            // Unsigned and signed integers stay integers rather than becoming doubles, so large
            // values keep every digit.
            switch (n.type) {
                case JsonNumber::Type::unsigned_int:
                    out = n.u;
                    break;
                case JsonNumber::Type::signed_int:
                    out = n.i;
                    break;
                case JsonNumber::Type::floating:
                    out = n.f;
                    break;
            }
            return true;
        }
    }
}

}  // namespace quarn::api
