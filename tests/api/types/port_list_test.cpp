/*
 * Checks that reading a device list as port rows, CompactLegacyResponse<PortList>, agrees with
 * reading it as full LegacyResponse<DeviceWithPorts> records. Each body is read both ways, and if
 * either fails both must fail with the same text. Otherwise the PortList's flat rows are walked in
 * step with the devices' port tables, comparing each row's values and its device's labels.
 */
#include "api/types/port_list.hpp"

#include <gtest/gtest.h>

#include <string>

#include "api/types/record.hpp"

namespace quarn::api {
namespace {

// A device list read as port rows fails exactly where and how the full device records fail,
// and keeps, per port, the values a row shows with its device's labels.
TEST(PortList, ReadAsTheFullRecordsRead) {
    // The bodies mix object-form and array-form devices and a device without port_table, alongside
    // bodies that each differ from a valid one in a single place, so success and failure are both
    // compared.
    const std::string bodies[] = {
        R"({"meta":{"rc":"ok"},"data":[]})",
        R"({"meta":{"rc":"ok"},"data":[{"mac":"0a5a20000001","name":"Core","model":"QSW-24-PoE","state":1,
            "port_table":[{"port_idx":1,"name":"Port 1","media":"GE","up":true,"speed":1000,"full_duplex":true,
              "poe_enable":true,"poe_power":"2.35","port_poe":true,"tx_bytes":6,"rx_bytes":7,"stp_state":"forwarding",
              "last_connection":{"mac":"02:00:00:00:00:01","connected":true}},
             {"port_idx":2,"poe_power":null,"last_connection":{"last_seen":5}},
             {}]},
           {"model":"QAP-AC"},
           ["0a5a20000003",null,"QSW-8",[{"port_idx":4}]],
           {"model":"QSW-8","port_table":[{"port_idx":9,"last_connection":{"mac":"02-00-00-00-00-02","connected":false}}]}]})",
        R"({"meta":{"rc":"ok"},"data":[{"port_table":[{"port_idx":-1}]}]})",
        R"({"meta":{"rc":"ok"},"data":[{"port_table":[{"stp_state":5}]}]})",
        R"({"meta":{"rc":"ok"},"data":[{"port_table":[{"up":true,"up":false}]}]})",
        R"({"meta":{"rc":"ok"},"data":[{"port_table":[{"poe_power":"warm"}]}]})",
        R"({"meta":{"rc":"ok"},"data":[{"name":"a"},)",
        R"({"meta":{"rc":"ok"},"data":{}})",
        R"({"meta":{"rc":"ok"},"data":[],"data":[]})",
        R"({"data":[]})",
        R"({"meta":{"rc":"ok"},"data":[]} [])",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        const auto full = read_document<LegacyResponse<DeviceWithPorts>>(body);
        const auto listed = read_document<CompactLegacyResponse<PortList>>(body);
        ASSERT_EQ(full.has_value(), listed.has_value());
        if (!full) {
            EXPECT_EQ(listed.error().to_string(), full.error().to_string());
            continue;
        }
        const PortList& list = listed->data;
        // row advances once per PortEntry across all devices, so the rows must come device by
        // device, each in port_table order.
        std::size_t row = 0;
        for (const DeviceWithPorts& device : full->data) {
            const DeviceLabels labels = device_labels(device, "-");
            for (const PortEntry& p : device.port_table) {
                ASSERT_LT(row, list.ports().size());
                const ListedPort& port = list.ports()[row++];
                EXPECT_EQ(list.device_mac(port), labels.mac);
                EXPECT_EQ(list.device_name(port), labels.name);
                // Texts come back through list.text and must equal the PortEntry's optional
                // strings, absent ones included.
                EXPECT_EQ(list.text(port.name), p.name);
                EXPECT_EQ(list.text(port.media), p.media);
                EXPECT_EQ(port.port_idx(), p.port_idx);
                EXPECT_EQ(port.up(), p.up);
                EXPECT_EQ(port.speed(), p.speed);
                EXPECT_EQ(port.full_duplex(), p.full_duplex);
                EXPECT_EQ(port.poe_enable(), p.poe_enable);
                EXPECT_EQ(port.poe_power(), p.poe_power);
                EXPECT_EQ(port.port_poe(), p.port_poe);
                EXPECT_EQ(port.tx_bytes(), p.tx_bytes);
                EXPECT_EQ(port.rx_bytes(), p.rx_bytes);
                const auto& last = p.last_connection;
                // A port without last_connection has no last MAC. last_connected is true only when
                // a connection exists and its connected flag is true; a missing flag counts as
                // false.
                EXPECT_EQ(list.text(port.last_mac), last ? last->mac : std::nullopt);
                EXPECT_EQ(port.last_connected(), last && last->connected.value_or(false));
            }
        }
        // No rows may be left over once every device's ports are matched.
        EXPECT_EQ(row, list.ports().size());
    }
}

}  // namespace
}  // namespace quarn::api
