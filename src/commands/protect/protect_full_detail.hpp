// The text view of `protect cameras show --full` (direct Protect API camera): a title line,
// the main rows, then a WiFi section and a Channels section when the camera has them.
#pragma once

#include <string>

#include "api/types/camera_full_records.hpp"

namespace quarn::commands {

// Lines joined by line feeds, no final one; colour as asked (bold title and section
// headings, dim labels). Controller text is made safe for the terminal.
std::string camera_full_detail_text(const api::ProtectCameraFull& camera, bool colour);

// One channel line without its indent: the name in a field of 8 columns, the resolution,
// " @ ", the frame rate, the bit rate in kbps and the RTSP word in parentheses.
std::string channel_line(const api::CameraChannel& channel);

}  // namespace quarn::commands
