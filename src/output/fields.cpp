/*
 * Parses the --fields text into a list of names, checks every name against the command's field
 * table, and applies the resulting selection to rows. validate_fields runs first and gives either
 * a selection or the unknown names. exit_config_error turns a failure into the printed error and
 * an exit request. selected_keys then builds a bit mask for rows written from a key table, while
 * select_fields strips unselected members from rows built as nlohmann::json objects.
 */
#include "output/fields.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/error_kind.hpp"
#include "base/try.hpp"
#include "output/error_envelope.hpp"
#include "output/streams.hpp"
#include "platform/unicode.hpp"

namespace quarn {

namespace {

std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    return out;
}

bool selected(const FieldSelection& selection, std::string_view key) {
    return std::ranges::find(selection, key) != selection.end();
}

constexpr std::string_view fields_hint = "run `quarn schema` to see output_fields for each command";

}  // namespace

std::string unknown_fields_message(const UnknownFieldsError& error) {
    return std::string("unknown ") + (error.unknown.size() == 1 ? "field" : "fields") +
           " in --fields: " + join(error.unknown) + ". Valid fields: " + join(error.valid);
}

FieldsResult validate_fields(std::optional<FieldList> table, std::optional<std::string_view> fields_option) {
    // If either the table or the option is missing, the result is a success that holds no
    // selection, so rows pass unchanged; the text is parsed only when both are present.
    if (!table || !fields_option) return std::optional<FieldSelection>{};
    QUARN_TRY(auto parsed, parse_fields(*fields_option, *table));
    return std::optional<FieldSelection>{std::move(parsed)};
}

std::expected<FieldSelection, UnknownFieldsError> parse_fields(std::string_view text, FieldList table) {
    std::vector<std::string> valid;
    for (const auto& field : table) valid.emplace_back(field.name);

    std::vector<std::string> requested;
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing comma still yields one last empty part,
    // which is dropped. For example, "a,,b," gives "a", "", "b" and "" and keeps a and b. Empty or
    // all-blank text gives an empty selection, which leaves out every member.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        std::string_view name = platform::trim_white_space(text.substr(start, end - start));
        if (!name.empty()) requested.emplace_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }

    auto unknown = find_unknown_fields(requested, valid);
    // The table's names are moved into the error only on failure; on success the requested names
    // keep their order and duplicates.
    if (!unknown.empty()) return std::unexpected(UnknownFieldsError{std::move(unknown), std::move(valid)});
    return requested;
}

std::vector<std::string> find_unknown_fields(const std::vector<std::string>& requested,
                                             const std::vector<std::string>& valid) {
    std::vector<std::string> unknown;
    for (const auto& name : requested) {
        if (std::ranges::find(valid, name) == valid.end()) unknown.push_back(name);
    }
    return unknown;
}

std::expected<std::optional<FieldSelection>, ExitRequest> exit_config_error(const FieldsResult& result) {
    if (result) return *result;
    // The plain "Error: " line is written before the JSON object, and both go to standard error;
    // the exit code is the one mapped to ConfigError.
    const std::string message = unknown_fields_message(result.error());
    (void)write_stderr("Error: " + message + "\n");
    print_error_envelope(ErrorKind::ConfigError, message, fields_hint);
    return std::unexpected(ExitRequest{exit_code(ErrorKind::ConfigError)});
}

KeyMask selected_keys(const JsonKeys& keys, const std::optional<FieldSelection>& selection) {
    if (!selection) return {};
    // Starts from zero, not from KeyMask's all-ones default, so keys the selection omits are
    // dropped. Bit i follows key i: keys {a, b, c} with selection "c,b" give bits 0b110.
    KeyMask mask{0};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (selected(*selection, keys.name(i))) mask.bits |= std::uint64_t{1} << i;
    }
    return mask;
}

void select_fields(nlohmann::json& row, const std::optional<FieldSelection>& selection) {
    if (!selection || !row.is_object()) return;
    // Each call removes at most one member and the scan starts again, because erasing invalidates
    // the iterator. The loop stops when a full pass finds nothing to remove.
    while (extract_unselected_field(row, *selection)) {}
}

std::optional<std::pair<std::string, nlohmann::json>> extract_unselected_field(
    nlohmann::json& row, const FieldSelection& selection) {
    if (!row.is_object()) return std::nullopt;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (selected(selection, it.key())) continue;
        // The value is moved out before the erase so the caller receives it; the key is copied
        // because the erase frees it.
        std::pair<std::string, nlohmann::json> member{it.key(), std::move(it.value())};
        row.erase(it);
        return member;
    }
    return std::nullopt;
}

}  // namespace quarn
