// The text tables of `protect cameras list` (integration cameras) and of `--full` (direct
// Protect API cameras): a header, a rule and one line per camera in the controller's order.
#pragma once

#include <span>
#include <string>

#include "api/types/camera_full_records.hpp"
#include "api/types/camera_records.hpp"

namespace quarn::commands {

// Name (from the data), MAC, State, ID; rule of the name width plus 57 dashes.
std::string cameras_table_text(std::span<const api::ProtectCamera> cameras, bool colour);

// Name and Type (from the data), IP, State, FW, Recording, WiFi; rule of both data widths
// plus 65 dashes.
std::string cameras_full_table_text(std::span<const api::ProtectCameraFull> cameras, bool colour);

}  // namespace quarn::commands
