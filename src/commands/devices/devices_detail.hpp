// The detail of one legacy device (`devices show`): a titled text view or a JSON object.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "api/types/device_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// {firmware, ip, mac, model, name, num_sta, state, uptime, version}: mac as sent, state the
// word of the state code (never null), firmware and version both the device's version.
void write_device_detail(JsonWriter& json, const api::LegacyDevice& device);
// The same as a value (the writer's text read back).
nlohmann::json device_detail_json(const api::LegacyDevice& device);

// The title (name, else "Device"; bold with colour) and the value lines "  {label}  {value}":
// Model, MAC, IP, State always; Firmware, Uptime, Clients when known. Joined by line feeds.
std::string device_detail_text(const api::LegacyDevice& device, bool colour);

}  // namespace quarn::commands
