// Integration camera records of the Protect application: `ProtectCamera` (an element of the
// bare camera list, or the single camera) and its `ProtectFeatureFlags`; a camera's RTSPS
// streams.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/types/record.hpp"

namespace quarn::api {

// Every field defaulted: even `{}` and `[]` read (four false flags, two empty lists).
struct ProtectFeatureFlags {
    bool has_hdr = false;
    bool has_mic = false;
    bool has_speaker = false;
    bool has_led_status = false;
    std::vector<std::string> smart_detect_types{};
    std::vector<std::string> video_modes{};

    bool operator==(const ProtectFeatureFlags&) const = default;
};

template <>
struct RecordInfo<ProtectFeatureFlags> {
    static constexpr std::string_view name = "ProtectFeatureFlags";
    static constexpr auto fields = std::tuple{
        field<&ProtectFeatureFlags::has_hdr>("hasHdr", Presence::defaulted),
        field<&ProtectFeatureFlags::has_mic>("hasMic", Presence::defaulted),
        field<&ProtectFeatureFlags::has_speaker>("hasSpeaker", Presence::defaulted),
        field<&ProtectFeatureFlags::has_led_status>("hasLedStatus", Presence::defaulted),
        field<&ProtectFeatureFlags::smart_detect_types>("smartDetectTypes", Presence::defaulted),
        field<&ProtectFeatureFlags::video_modes>("videoModes", Presence::defaulted),
    };
};

struct ProtectCamera {
    std::string id{};
    std::optional<std::string> name{};
    std::optional<std::string> mac{};
    std::optional<std::string> state{};  // "CONNECTED", "DISCONNECTED", ...
    std::optional<std::string> model_key{};
    std::optional<bool> is_mic_enabled{};
    std::optional<std::string> video_mode{};
    std::optional<ProtectFeatureFlags> feature_flags{};  // none differs from all-false flags

    bool operator==(const ProtectCamera&) const = default;
};

template <>
struct RecordInfo<ProtectCamera> {
    static constexpr std::string_view name = "ProtectCamera";
    static constexpr auto fields = std::tuple{
        field<&ProtectCamera::id>("id", Presence::required),
        field<&ProtectCamera::name>("name", Presence::optional),
        field<&ProtectCamera::mac>("mac", Presence::optional),
        field<&ProtectCamera::state>("state", Presence::optional),
        field<&ProtectCamera::model_key>("modelKey", Presence::optional),
        field<&ProtectCamera::is_mic_enabled>("isMicEnabled", Presence::optional),
        field<&ProtectCamera::video_mode>("videoMode", Presence::optional),
        field<&ProtectCamera::feature_flags>("featureFlags", Presence::optional),
    };
};

// A camera's RTSPS streams as the controller answers: quality word -> stream URL, or null.
using RtspsStreams = std::map<std::string, std::optional<std::string>>;

}  // namespace quarn::api
