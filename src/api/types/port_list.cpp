/*
 * Builds the compact port list from legacy device records. device_labels picks a device's two
 * labels, and add stores them plus one row per port, with every text in the shared store. append
 * joins a list built from a later piece of the same body, shifting its text and device references.
 * The ValueReader reads a device array through read_array_in_parts, each part filling its own
 * PortList.
 */
#include "api/types/port_list.hpp"

#include "api/types/array_in_parts.hpp"
#include "api/types/mac.hpp"
#include "api/types/record.hpp"

namespace quarn::api {

DeviceLabels device_labels(const DeviceWithPorts& device, std::string_view default_name) {
    DeviceLabels labels;
    // format_mac gets the text as sent, so a value that is not twelve hex digits is shown
    // unchanged.
    labels.mac = device.mac ? format_mac(*device.mac) : std::string("-");
    if (device.name) {
        labels.name = *device.name;
    } else if (device.model) {
        labels.name = *device.model;
    } else {
        labels.name = default_name;
    }
    return labels;
}

// A port takes about 512 bytes of a device list and 16 of texts, and there is about a device
// per four ports: the room is made once instead of by doubling.
void PortList::reserve_for_body(std::size_t bytes) {
    // Worked: a 1,048,576-byte body gives 2048 + 16 = 2064 ports, 2064 / 4 + 1 = 517 devices and a
    // text reserve of 33,024. The + 16 and + 1 keep some room for tiny bodies.
    const std::size_t ports = bytes / 512 + 16;
    ports_.reserve(ports);
    devices_.reserve(ports / 4 + 1);
    texts_.reserve(ports * 16);
}

void PortList::add(const DeviceWithPorts& device) {
    // Devices without ports leave no labels, so devices_ holds only devices that own at least one
    // row.
    if (device.port_table.empty()) return;
    const DeviceLabels labels = device_labels(device, default_name_);
    // Taken before the push, this is the index of the labels about to be added, and each row below
    // stores it.
    const auto position = static_cast<std::uint32_t>(devices_.size());
    devices_.push_back(
        Labels{texts_.add(std::string_view(labels.mac)), texts_.add(std::string_view(labels.name))});
    for (const PortEntry& port : device.port_table) {
        ListedPort row;
        row.name = texts_.add(port.name);
        row.media = texts_.add(port.media);
        row.device = position;
        // last_mac is filled only when last_connection exists; otherwise the row keeps a default
        // TextRef.
        if (port.last_connection) {
            row.last_mac = texts_.add(port.last_connection->mac);
            // A missing connected value counts as not connected.
            if (port.last_connection->connected.value_or(false)) row.flags |= ListedPort::is_last_connected;
        }
        if (port.up) row.flags |= ListedPort::is_up;
        if (port.full_duplex) row.flags |= ListedPort::is_full_duplex;
        if (port.poe_enable) row.flags |= ListedPort::is_poe_enable;
        if (port.port_poe) row.flags |= ListedPort::is_port_poe;
        // Each optional is paired with the has_ flag that the matching ListedPort accessor tests,
        // so an absent value stays absent rather than zero.
        keep_given(port.port_idx, row.idx, row.flags, ListedPort::has_idx);
        keep_given(port.speed, row.link_speed, row.flags, ListedPort::has_speed);
        keep_given(port.poe_power, row.power, row.flags, ListedPort::has_power);
        keep_given(port.tx_bytes, row.tx, row.flags, ListedPort::has_tx);
        keep_given(port.rx_bytes, row.rx, row.flags, ListedPort::has_rx);
        ports_.push_back(row);
    }
}

void PortList::append(PortList&& later) {
    // Bases are taken before anything is appended. Example: with 40 devices already here, a later
    // port naming device 3 becomes device 43, and its texts shift by the old store size.
    const auto text_base = static_cast<std::uint32_t>(texts_.size());
    const auto device_base = static_cast<std::uint32_t>(devices_.size());
    texts_.append(later.texts_);
    for (const Labels& labels : later.devices_)
        devices_.push_back(Labels{rebased(labels.mac, text_base), rebased(labels.name, text_base)});
    ports_.reserve(ports_.size() + later.ports_.size());
    for (ListedPort port : later.ports_) {
        port.name = rebased(port.name, text_base);
        port.media = rebased(port.media, text_base);
        port.last_mac = rebased(port.last_mac, text_base);
        port.device += device_base;
        ports_.push_back(port);
    }
}

bool ValueReader<PortList>::read(JsonReader& r, PortList& out) {
    const int c = r.peek();
    // End of input fails at the peeked position with the EOF text; any other first byte is named
    // by invalid_type against "a sequence".
    if (c != '[') {
        if (c < 0) return r.fail_peeked(read_text::eof_value);
        return r.invalid_type("a sequence");
    }
    // A site's device list runs to megabytes: read in pieces on several threads.
    return read_array_in_parts(r, out, [](JsonReader& reader, PortList& part) {
        // Each element is read whole into a fresh record, and add then keeps only its shown part.
        DeviceWithPorts device;
        if (!read_record(reader, device)) return false;
        part.add(device);
        return true;
    });
}

}  // namespace quarn::api
