// Field selection: the --fields option of the list commands, tested against the command's
// output-field table before anything is read or sent, then applied to each JSON row.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/exit_request.hpp"
#include "output/json_writer.hpp"
#include "output/output_field.hpp"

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

using FieldsResult = std::expected<std::optional<FieldSelection>, UnknownFieldsError>;

// The selection of a run: none when the command has no field table to select from (it takes
// no --fields) or the option is absent.
FieldsResult validate_fields(std::optional<FieldList> table, std::optional<std::string_view> fields_option);

// Splits at commas, trims Unicode white space, drops empty parts; every part must be a name
// of the table (byte for byte).
std::expected<FieldSelection, UnknownFieldsError> parse_fields(std::string_view text, FieldList table);

std::vector<std::string> find_unknown_fields(const std::vector<std::string>& requested,
                                             const std::vector<std::string>& valid);

// The main task's check: on an unknown name writes "Error: …" and the config_error JSON error
// object (with the hint to run `quarn schema`) to standard error and asks for exit code 2;
// otherwise gives the selection back.
std::expected<std::optional<FieldSelection>, ExitRequest> exit_config_error(const FieldsResult& result);

// The keys of a row's key table that the selection names; all of them without a selection.
KeyMask selected_keys(const JsonKeys& keys, const std::optional<FieldSelection>& selection);

// Removes from an object row every member the selection does not name. No selection, or a row
// that is not an object: nothing changes.
void select_fields(nlohmann::json& row, const std::optional<FieldSelection>& selection);

// Takes out the next member (in key order) whose key the selection does not name, or gives
// nothing when none is left.
std::optional<std::pair<std::string, nlohmann::json>> extract_unselected_field(
    nlohmann::json& row, const FieldSelection& selection);

}  // namespace quarn
