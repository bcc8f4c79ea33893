// A site's port rows held compactly for the port tables (`ports list`, `ports find`, `devices
// ports`): of each device with ports its two labels, of each port only what a row shows and
// the MAC last seen on it, every text in one store. Ports lie in device order, each naming its
// device by position, so a page of rows is a span of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/types/envelopes.hpp"
#include "api/types/json_reader.hpp"
#include "api/types/port_records.hpp"
#include "api/types/text_store.hpp"
#include "api/types/value_readers.hpp"

namespace quarn::api {

// The two labels a port row shows for its device.
struct DeviceLabels {
    std::string mac;   // format_mac of the device's mac, "-" when it has none
    std::string name;  // name (even empty), else model, else the default label
};

DeviceLabels device_labels(const DeviceWithPorts& device, std::string_view default_name);

// A port as a row shows it; the texts are in its list's store.
struct ListedPort {
    TextRef name;
    TextRef media;
    TextRef last_mac;  // last_connection.mac, as sent
    std::uint64_t tx = 0;
    std::uint64_t rx = 0;
    double power = 0;
    std::uint32_t idx = 0;
    std::uint32_t link_speed = 0;
    std::uint32_t device = 0;  // position of its device's labels in the list
    std::uint16_t flags = 0;

    static constexpr std::uint16_t is_up = 1, is_full_duplex = 2, is_poe_enable = 4, is_port_poe = 8,
                                   is_last_connected = 16, has_idx = 32, has_speed = 64, has_power = 128,
                                   has_tx = 256, has_rx = 512;

    bool up() const { return (flags & is_up) != 0; }
    bool full_duplex() const { return (flags & is_full_duplex) != 0; }
    bool poe_enable() const { return (flags & is_poe_enable) != 0; }
    bool port_poe() const { return (flags & is_port_poe) != 0; }
    // last_connection.connected is true.
    bool last_connected() const { return (flags & is_last_connected) != 0; }
    std::optional<std::uint32_t> port_idx() const { return if_given(flags, has_idx, idx); }
    std::optional<std::uint32_t> speed() const { return if_given(flags, has_speed, link_speed); }
    std::optional<double> poe_power() const { return if_given(flags, has_power, power); }
    std::optional<std::uint64_t> tx_bytes() const { return if_given(flags, has_tx, tx); }
    std::optional<std::uint64_t> rx_bytes() const { return if_given(flags, has_rx, rx); }
};

class PortList {
  public:
    // `default_name` labels a device that has neither name nor model ("-" unless given).
    PortList() = default;
    explicit PortList(std::string_view default_name) : default_name_(default_name) {}

    // Room for about as many ports as `bytes` of a device list hold, made once.
    void reserve_for_body(std::size_t bytes);
    // The device's ports, in port-table order; a device without ports adds nothing.
    void add(const DeviceWithPorts& device);
    // The devices of a list read from a later part of the same body, after these.
    void append(PortList&& later);

    std::span<const ListedPort> ports() const { return ports_; }
    std::optional<std::string_view> text(TextRef ref) const { return texts_.get(ref); }
    std::string_view device_mac(const ListedPort& port) const {
        return *texts_.get(devices_[port.device].mac);
    }
    std::string_view device_name(const ListedPort& port) const {
        return *texts_.get(devices_[port.device].name);
    }

  private:
    struct Labels {
        TextRef mac;
        TextRef name;
    };
    std::string_view default_name_ = "-";
    TextStore texts_;
    std::vector<Labels> devices_;
    std::vector<ListedPort> ports_;
};

// A device list read as a JSON array of DeviceWithPorts records, with the same errors as
// std::vector<DeviceWithPorts>; each device is read whole, then only its shown part kept.
template <>
struct ValueReader<PortList> {
    using value_type = PortList;
    static bool read(JsonReader& r, PortList& out);
};

}  // namespace quarn::api
