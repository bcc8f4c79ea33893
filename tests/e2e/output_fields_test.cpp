// Every command that declares output fields in the command schema prints exactly those keys:
// each command runs with JSON output against the simulated controller, and the keys of its
// object (or of each item of its list) are compared with the schema's `output_fields`.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/sim_cli.hpp"

namespace quarn {
namespace {

using nlohmann::json;

// How the output holds its records.
enum class Shape {
    Object,    // the object itself
    Array,     // each element of a bare array
    Envelope,  // each element of `items`
};

// Only top-level keys are collected, and nested objects are not inspected. A set makes the
// comparison ignore key order.
std::set<std::string> keys_of(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// `path` holds command words separated by single spaces and also serves as the schema name looked
// up by declared(). `args` follow the words, and `shape` says where the records sit.
struct Case {
    std::string path;
    std::vector<std::string> args;
    Shape shape;
};

// Identifiers of the sim's fixtures that the commands below take.
struct Targets {
    std::string client;
    std::string device;
    std::string switch_mac;
    std::string poe_port;
    std::string network;
    std::string rule;
    std::string camera;
};

// The first station, device, network configuration, port forward and camera are used. `at` throws
// if any of these tables is empty. The PoE port is the first port, across devices in order, with
// poe_enable true and a poe_mode other than "off", where a missing poe_mode counts as not off.
Targets targets_of(const sim::Fixtures& f) {
    Targets t;
    t.client = f.stations.at(0).at("mac").get<std::string>();
    t.device = f.legacy_devices.at(0).at("mac").get<std::string>();
    for (const auto& d : f.legacy_devices) {
        // Once a PoE port is found, the remaining devices are skipped, so switch_mac and poe_port
        // always come from the same device.
        if (!d.contains("port_table") || !t.poe_port.empty()) continue;
        for (const auto& port : d.at("port_table")) {
            if (port.value("poe_enable", false) && port.value("poe_mode", "") != "off") {
                t.switch_mac = d.at("mac").get<std::string>();
                // The port index is turned into decimal text because it is passed as a
                // command-line argument.
                t.poe_port = std::to_string(port.at("port_idx").get<int>());
                break;
            }
        }
    }
    t.network = f.network_configs.at(0).at("_id").get<std::string>();
    t.rule = f.port_forwards.at(0).at("_id").get<std::string>();
    t.camera = f.cameras.at(0).at("id").get<std::string>();
    return t;
}

// One table per group, so each group runs as its own test.
std::vector<Case> client_cases(const Targets& t) {
    // The changing commands carry --yes, since without it and without a terminal they stop before
    // sending anything. `clients top` prints a bare array.
    return {
        {"clients list", {}, Shape::Envelope},
        {"clients show", {t.client}, Shape::Object},
        {"clients set-fixed-ip", {t.client, "192.168.1.77", "--name", "Desk"}, Shape::Object},
        {"clients block", {t.client, "--yes"}, Shape::Object},
        {"clients unblock", {t.client, "--yes"}, Shape::Object},
        {"clients kick", {t.client, "--yes"}, Shape::Object},
        {"clients top", {}, Shape::Array},
    };
}

// `devices ports` takes switch_mac rather than the first device, because it needs a device that
// has a port table.
std::vector<Case> device_cases(const Targets& t) {
    return {
        {"devices list", {}, Shape::Envelope},
        {"devices show", {t.device}, Shape::Object},
        {"devices restart", {t.device, "--yes"}, Shape::Object},
        {"devices locate", {t.device}, Shape::Object},
        {"devices ports", {t.switch_mac}, Shape::Array},
        {"devices upgrade", {t.device, "--yes"}, Shape::Object},
    };
}

// `ports show` and `ports cycle` take the PoE port from targets_of, so cycle gets past its PoE
// checks and returns an object.
std::vector<Case> port_cases(const Targets& t) {
    return {
        {"ports list", {}, Shape::Envelope},
        {"ports show", {t.switch_mac, t.poe_port}, Shape::Object},
        {"ports find", {t.client}, Shape::Array},
        {"ports cycle", {t.switch_mac, t.poe_port, "--yes"}, Shape::Object},
    };
}

std::vector<Case> report_cases(const Targets& t) {
    return {
        {"port-forwards list", {}, Shape::Array}, {"port-forwards show", {t.rule}, Shape::Object},
        {"networks list", {}, Shape::Array},      {"networks show", {t.network}, Shape::Object},
        {"events list", {}, Shape::Envelope},     {"system health", {}, Shape::Array},
        {"system info", {}, Shape::Object},       {"wan list", {}, Shape::Array},
        {"capabilities", {}, Shape::Object},
    };
}

// The cases run in table order within one test, so create comes before list and delete on the same
// camera.
std::vector<Case> protect_cases(const Targets& t) {
    return {
        {"protect cameras list", {}, Shape::Envelope},
        {"protect cameras show", {t.camera}, Shape::Object},
        {"protect rtsps create", {t.camera, "--quality", "high,medium,low,package"}, Shape::Object},
        {"protect rtsps list", {t.camera}, Shape::Object},
        {"protect rtsps delete", {t.camera, "--quality", "low", "--yes"}, Shape::Object},
    };
}

using CaseTable = std::vector<Case> (*)(const Targets&);
// Only the coverage test reads this array. A new table has to be added here and also given its own
// TEST_F below.
constexpr CaseTable all_tables[] = {client_cases, device_cases, port_cases, report_cases, protect_cases};

class OutputFieldsE2E : public testing::SimCliTest {
  protected:
    // The callback only reads the fixture. The expectation flags fixtures with no usable PoE port,
    // which would otherwise hand empty port and MAC arguments to `ports show` and `ports cycle`.
    Targets targets() {
        Targets t;
        fixtures([&](sim::Fixtures& f) { t = targets_of(f); });
        EXPECT_FALSE(t.poe_port.empty());
        return t;
    }

    // The schema's commands, as `quarn schema` prints them.
    const json& schema_commands() {
        // The schema is fetched at most once per test object and then served from schema_.
        if (schema_.is_null()) {
            auto result = quarn({"schema"});
            EXPECT_EQ(result.exit_code, 0) << result.err;
            schema_ = json::parse(result.out);
        }
        return schema_.at("commands");
    }

    // The declared field names of a command path.
    std::set<std::string> declared(const std::string& path) {
        std::set<std::string> names;
        for (const json& command : schema_commands()) {
            if (command.at("name") != path || !command.contains("output_fields")) continue;
            for (const json& field : command.at("output_fields"))
                names.insert(field.at("name").get<std::string>());
        }
        return names;
    }

    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            std::vector<std::string> args;
            // The loop splits the path at each space. When find returns npos, substr takes the
            // rest and the loop stops. For example, "protect rtsps list" gives protect, rtsps and
            // list.
            for (std::size_t start = 0, space = 0; space != std::string::npos; start = space + 1) {
                space = c.path.find(' ', start);
                args.push_back(c.path.substr(start, space - start));
            }
            args.insert(args.end(), c.args.begin(), c.args.end());
            // --json forces JSON whatever the stdout mode, so every shape can be parsed.
            args.push_back("--json");
            const auto result = quarn(args);
            ASSERT_EQ(result.exit_code, 0) << result.err;
            const json output = json::parse(result.out);

            const std::set<std::string> want = declared(c.path);
            // A case listed for a command that declares no fields fails here, so the tables cannot
            // keep commands the schema does not describe.
            ASSERT_FALSE(want.empty());
            std::vector<json> records;
            if (c.shape == Shape::Object) {
                records.push_back(output);
            } else {
                const json& list = c.shape == Shape::Envelope ? output.at("items") : output;
                ASSERT_TRUE(list.is_array());
                // A non-empty list is required because an empty one would pass the key check
                // without checking anything.
                ASSERT_FALSE(list.empty());
                records.assign(list.begin(), list.end());
            }
            for (const json& record : records) {
                ASSERT_TRUE(record.is_object()) << record.dump();
                // Set equality fails on extra keys and on missing keys alike.
                EXPECT_EQ(keys_of(record), want) << record.dump();
            }
        }
    }

    json schema_;
};

// Each group is its own test, so an ASSERT that ends check for one group still lets the other
// groups run.
TEST_F(OutputFieldsE2E, ClientsPrintTheKeysTheyDeclare) { check(client_cases(targets())); }
TEST_F(OutputFieldsE2E, DevicesPrintTheKeysTheyDeclare) { check(device_cases(targets())); }
TEST_F(OutputFieldsE2E, PortsPrintTheKeysTheyDeclare) { check(port_cases(targets())); }
TEST_F(OutputFieldsE2E, ReportsPrintTheKeysTheyDeclare) { check(report_cases(targets())); }
TEST_F(OutputFieldsE2E, ProtectPrintsTheKeysItDeclares) { check(protect_cases(targets())); }

// No command with declared fields is left out of the tables.
TEST_F(OutputFieldsE2E, EveryCommandWithFieldsIsChecked) {
    const Targets t = targets();
    std::set<std::string> covered;
    for (CaseTable table : all_tables) {
        for (const auto& c : table(t)) covered.insert(c.path);
    }
    for (const json& command : schema_commands()) {
        if (command.contains("output_fields")) {
            EXPECT_TRUE(covered.contains(command.at("name").get<std::string>())) << command.at("name");
        }
    }
}

}  // namespace
}  // namespace quarn
