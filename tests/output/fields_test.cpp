/*
 * Checks --fields from option text to output: selectable_fields finds a command row's field table,
 * validate_fields and parse_fields turn the text into a FieldSelection or an unknown-fields error,
 * select_fields and extract_unselected_field trim JSON rows, and exit_config_error reports a
 * refusal. Field lists come from the command table, so changing a table changes these
 * expectations.
 */
#include "output/fields.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/command_row.hpp"
#include "main/command_table.hpp"
#include "output/json_writer.hpp"
#include "schema/command_meta.hpp"
#include "support/output_capture.hpp"

namespace quarn {
namespace {

// The field table of a command row, as the main task gives it to validate_fields.
std::optional<FieldList> selectable_fields(std::string_view path) {
    // An unknown path, including one in the wrong case, gives no row and so no table.
    const cli::CommandRow* row = cli::find_row(command_table(), path);
    return row != nullptr ? cli::selectable_fields(*row) : std::nullopt;
}

FieldsResult validate_fields(std::string_view path, std::optional<std::string_view> option) {
    // Wraps the library call so each case can name its command by path.
    return quarn::validate_fields(selectable_fields(path), option);
}

// Field names of clients list in table order, as the error message lists them.
const std::string clients_valid =
    "name, mac, ip, type, ssid, signal, uptime, network, vlan, tx_bytes, rx_bytes, blocked, connected_at";

TEST(Fields, ValidationCases) {
    struct Case {
        const char* path;
        std::optional<std::string_view> option;
        std::optional<FieldSelection> selection;  // when accepted
        std::string message;                      // when refused
    };
    // Names are trimmed and empty items dropped, so "," selects nothing; duplicates are kept;
    // matching is whole-name and case-sensitive, so "na" and "NAME" fail. One unknown name gives
    // the singular message, several the plural, in request order with repeats. ports find accepts
    // connected, which ports list lacks.
    const Case cases[] = {
        {"clients list", std::nullopt, std::nullopt, ""},
        {"clients list", " name , ip ", FieldSelection{"name", "ip"}, ""},
        {"clients list", "name,name", FieldSelection{"name", "name"}, ""},
        {"clients list", ",", FieldSelection{}, ""},
        {"clients list", " , \t,", FieldSelection{}, ""},
        {"clients list", "name,\xE3\x80\x80mac\xC2\xA0", FieldSelection{"name", "mac"}, ""},
        {"clients list", "name,NAME", std::nullopt,
         "unknown field in --fields: NAME. Valid fields: " + clients_valid},
        {"clients list", "nmae,ip", std::nullopt,
         "unknown field in --fields: nmae. Valid fields: " + clients_valid},
        {"clients list", "foo,ip,bar,foo", std::nullopt,
         "unknown fields in --fields: foo, bar, foo. Valid fields: " + clients_valid},
        {"clients list", "na", std::nullopt, "unknown field in --fields: na. Valid fields: " + clients_valid},
        {"devices list", "mac,name", FieldSelection{"mac", "name"}, ""},
        {"devices list", "ssid", std::nullopt,
         "unknown field in --fields: ssid. Valid fields: name, model, mac, ip, state, firmware"},
        {"ports list", "port_idx,connected", std::nullopt,
         "unknown field in --fields: connected. Valid fields: device_mac, device_name, port_idx, name, "
         "media, up, "
         "speed, full_duplex, poe_enable, poe_power, port_poe, tx_bytes, rx_bytes"},
        {"ports find", "port_idx,connected", FieldSelection{"port_idx", "connected"}, ""},
        {"ports find", "x", std::nullopt,
         "unknown field in --fields: x. Valid fields: device_mac, device_name, port_idx, name, media, up, "
         "speed, full_duplex, poe_enable, poe_power, port_poe, tx_bytes, rx_bytes, connected"},
        {"events list", "time,datetime", FieldSelection{"time", "datetime"}, ""},
        {"events list", "message", std::nullopt,
         "unknown field in --fields: message. Valid fields: key, msg, subsystem, time, datetime"},
        // Commands without a field table take no selection whatever the text.
        {"devices show", "anything", std::nullopt, ""},
        {"schema", "x", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::string(c.option.value_or("<none>")));
        auto result = validate_fields(c.path, c.option);
        // An empty message marks an accepted case; its selection is nullopt when no option was
        // given or the command has no table.
        if (c.message.empty()) {
            ASSERT_TRUE(result);
            EXPECT_EQ(*result, c.selection);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(unknown_fields_message(result.error()), c.message);
        }
    }
}

TEST(Fields, UnknownFieldsErrorKeepsRequestAndTableOrder) {
    // The error keeps every unknown name in request order, repeats included, and the valid names
    // in table order.
    auto result = parse_fields("b,x,a,x", schema::fields::devices_list);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().unknown, (std::vector<std::string>{"b", "x", "a", "x"}));
    EXPECT_EQ(result.error().valid.front(), "name");
    EXPECT_EQ(result.error().valid.size(), 6u);
    // Returns the requested names missing from the allowed list.
    EXPECT_EQ(find_unknown_fields({"ip", "z"}, {"ip"}), std::vector<std::string>{"z"});
}

TEST(Fields, OnlyTheFiveListCommandsHaveTables) {
    for (const char* path : {"clients list", "devices list", "ports list", "ports find", "events list"}) {
        EXPECT_TRUE(selectable_fields(path)) << path;
    }
    for (const char* path : {"clients show", "devices ports", "networks list", "wan list", "Clients list"}) {
        EXPECT_FALSE(selectable_fields(path)) << path;
    }
}

TEST(Fields, SelectionOnRows) {
    const nlohmann::json row = {{"name", "a"}, {"ip", "1.2.3.4"}, {"mac", nullptr}, {"vlan", 10}};
    struct Case {
        std::optional<FieldSelection> selection;
        std::string text;
    };
    // A selection keeps only listed keys present in the row: null values stay, duplicates
    // collapse, absent names such as signal are ignored, and an empty selection empties the row;
    // nullopt leaves it whole.
    const Case cases[] = {
        {std::nullopt, R"({"ip":"1.2.3.4","mac":null,"name":"a","vlan":10})"},
        {FieldSelection{"name", "ip"}, R"({"ip":"1.2.3.4","name":"a"})"},
        {FieldSelection{"name", "name"}, R"({"name":"a"})"},
        {FieldSelection{"mac"}, R"({"mac":null})"},
        {FieldSelection{"name", "signal"}, R"({"name":"a"})"},
        {FieldSelection{}, "{}"},
    };
    for (const auto& c : cases) {
        nlohmann::json copy = row;
        select_fields(copy, c.selection);
        // Keys come out in sorted order, as the expected texts show.
        EXPECT_EQ(to_compact_json(copy), c.text);
    }
    nlohmann::json not_object = nlohmann::json::array({1, 2});
    // A value that is not an object is left as it is.
    select_fields(not_object, FieldSelection{});
    EXPECT_EQ(not_object.size(), 2u);
}

TEST(Fields, ExtractUnselectedFieldTakesMembersInKeyOrder) {
    nlohmann::json row = {{"name", "a"}, {"ip", "x"}, {"mac", "m"}};
    const FieldSelection selection{"mac"};
    // Each call removes and returns one member outside the selection, in key order (ip before
    // name), until only selected members remain and it returns nothing.
    auto first = extract_unselected_field(row, selection);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, "ip");
    EXPECT_EQ(first->second, "x");
    auto second = extract_unselected_field(row, selection);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->first, "name");
    EXPECT_FALSE(extract_unselected_field(row, selection));
    EXPECT_EQ(to_compact_json(row), R"({"mac":"m"})");
}

TEST(Fields, ExitConfigErrorWritesMessageAndEnvelope) {
    {
        testing::OutputCapture capture;
        // A refusal prints "Error: " and the message as text, then a config_error envelope with a
        // hint toward quarn schema, and yields code 2.
        auto result = exit_config_error(validate_fields("devices list", "name,bogus"));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, 2);
        const std::string message =
            "unknown field in --fields: bogus. Valid fields: name, model, mac, ip, state, firmware";
        EXPECT_EQ(capture.out(), "");
        EXPECT_EQ(
            capture.err(),
            "Error: " + message + "\n" +
                R"({"error":{"hint":"run `quarn schema` to see output_fields for each command","kind":"config_error","message":")" +
                message + "\"}}\n");
    }
    {
        testing::OutputCapture capture;
        // An accepted selection passes through unchanged with nothing printed.
        auto result = exit_config_error(validate_fields("devices list", "name"));
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, (std::optional<FieldSelection>{FieldSelection{"name"}}));
        EXPECT_EQ(capture.err(), "");
    }
}

}  // namespace
}  // namespace quarn
