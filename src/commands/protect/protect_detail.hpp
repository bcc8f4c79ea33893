// The text view of `protect cameras show` (Protect integration camera): a title line and one
// "  {label}  {value}" line per field. Controller text is made safe for the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/types/camera_records.hpp"

namespace quarn::commands {

// The title (name, else "Camera"; bold with colour), then ID, MAC, State, Model, Video mode,
// Mic, and Features and Detects when there are any. Lines joined by line feeds, no final one.
std::string camera_detail_text(const api::ProtectCamera& camera, bool colour);

// "HDR", "Mic", "Speaker", "LED" for the flags that are set, in that order, joined by ", ".
std::string feature_words(const api::ProtectFeatureFlags& flags);

// The title line of both camera views: the name, or "Camera" when absent; bold with colour.
std::string camera_title(const std::optional<std::string>& name, bool colour);

// "yes"/"no" words and the like for an optional flag; "-" when absent.
std::string flag_word(const std::optional<bool>& flag, std::string_view yes, std::string_view no);

}  // namespace quarn::commands
