// Field selection: the --fields option of the list commands, tested against the command's
// output-field table before anything is read or sent, then applied to each JSON row.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/exit_request.hpp"
#include "schema/command_meta.hpp"

namespace quarn {

// The requested names, in the order given, duplicates kept. Absent (std::nullopt where an
// optional selection is taken) means rows pass unchanged.
using FieldSelection = std::vector<std::string>;

struct UnknownFieldsError {
    std::vector<std::string> unknown;  // requested names not in the table, in request order
    std::vector<std::string> valid;    // the table's names, in table order
};

// "unknown field in --fields: {}. Valid fields: {}" ("fields" when more than one is unknown).
std::string unknown_fields_message(const UnknownFieldsError& error);

// The field table that --fields is tested against: "clients list", "devices list",
// "ports list", "ports find" and "events list"; nothing for every other command path.
std::optional<schema::FieldList> selectable_fields(std::string_view command_path);

using FieldsResult = std::expected<std::optional<FieldSelection>, UnknownFieldsError>;

// The selection of a run: none when the command takes no --fields or the option is absent.
FieldsResult validate_fields(std::string_view command_path, std::optional<std::string_view> fields_option);

// Splits at commas, trims Unicode white space, drops empty parts; every part must be a name
// of the table (byte for byte).
std::expected<FieldSelection, UnknownFieldsError> parse_fields(std::string_view text, schema::FieldList table);

std::vector<std::string> find_unknown_fields(const std::vector<std::string>& requested,
                                             const std::vector<std::string>& valid);

// The main task's check: on an unknown name writes "Error: …" and the config_error JSON error
// object (with the hint to run `quarn schema`) to standard error and asks for exit code 2;
// otherwise gives the selection back.
std::expected<std::optional<FieldSelection>, ExitRequest> exit_config_error(const FieldsResult& result);

// Removes from an object row every member the selection does not name. No selection, or a row
// that is not an object: nothing changes.
void select_fields(nlohmann::json& row, const std::optional<FieldSelection>& selection);

// Takes out the next member (in key order) whose key the selection does not name, or gives
// nothing when none is left.
std::optional<std::pair<std::string, nlohmann::json>> extract_unselected_field(nlohmann::json& row,
                                                                               const FieldSelection& selection);

}  // namespace quarn
