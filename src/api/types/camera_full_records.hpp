// The full camera record of the direct Protect API, `ProtectCameraFull`, with its nested
// records: `CameraChannel`, `CameraStats` (`WifiStats`, `StorageStats`), `WifiConnectionState`
// and `RecordingSettings`. Units and epochs are the application's; values are held as sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/types/camera_records.hpp"
#include "api/types/record.hpp"

namespace quarn::api {

// Holds one entry of a camera's channels list; id is a plain integer and the only required key,
// while every other member is optional, so a missing key stays distinct from a zero or false
// value.
struct CameraChannel {
    std::uint32_t id = 0;
    std::optional<std::string> name{};
    std::optional<bool> enabled{};
    std::optional<std::uint32_t> width{};
    std::optional<std::uint32_t> height{};
    std::optional<std::uint32_t> fps{};
    std::optional<std::uint64_t> bitrate{};
    std::optional<bool> is_rtsp_enabled{};
    std::optional<std::string> rtsp_alias{};

    // Defaulted equality compares members in declaration order; two channels differ when one has a
    // field empty and the other holds any value, even 0 or false.
    bool operator==(const CameraChannel&) const = default;
};

// Field table for CameraChannel: each entry pairs a member pointer with its JSON key and presence,
// mapping snake_case members to camelCase keys, e.g. is_rtsp_enabled reads "isRtspEnabled".
template <>
struct RecordInfo<CameraChannel> {
    static constexpr std::string_view name = "CameraChannel";
    // Entries follow the struct's declaration order; keep both in step when adding a member, since
    // a member without an entry here has no JSON key.
    static constexpr auto fields = std::tuple{
        field<&CameraChannel::id>("id", Presence::required),
        field<&CameraChannel::name>("name", Presence::optional),
        field<&CameraChannel::enabled>("enabled", Presence::optional),
        field<&CameraChannel::width>("width", Presence::optional),
        field<&CameraChannel::height>("height", Presence::optional),
        field<&CameraChannel::fps>("fps", Presence::optional),
        field<&CameraChannel::bitrate>("bitrate", Presence::optional),
        field<&CameraChannel::is_rtsp_enabled>("isRtspEnabled", Presence::optional),
        field<&CameraChannel::rtsp_alias>("rtspAlias", Presence::optional),
    };
};

// Wireless figures nested under a camera's stats; the same four keys as the first four of
// WifiConnectionState, but a separate type, so the two are read and compared on their own.
struct WifiStats {
    std::optional<std::uint32_t> channel{};
    std::optional<std::uint32_t> frequency{};
    // Signed, so negative readings are kept as sent.
    std::optional<std::int32_t> signal_quality{};
    std::optional<std::int32_t> signal_strength{};

    bool operator==(const WifiStats&) const = default;
};

template <>
struct RecordInfo<WifiStats> {
    static constexpr std::string_view name = "WifiStats";
    static constexpr auto fields = std::tuple{
        field<&WifiStats::channel>("channel", Presence::optional),
        field<&WifiStats::frequency>("frequency", Presence::optional),
        field<&WifiStats::signal_quality>("signalQuality", Presence::optional),
        field<&WifiStats::signal_strength>("signalStrength", Presence::optional),
    };
};

// Storage figures of a camera's stats: used as an unsigned 64-bit count and rate as a double, both
// optional.
struct StorageStats {
    std::optional<std::uint64_t> used{};
    std::optional<double> rate{};

    bool operator==(const StorageStats&) const = default;
};

template <>
struct RecordInfo<StorageStats> {
    static constexpr std::string_view name = "StorageStats";
    static constexpr auto fields = std::tuple{
        field<&StorageStats::used>("used", Presence::optional),
        field<&StorageStats::rate>("rate", Presence::optional),
    };
};

// Both parts are optional, so a camera may lack stats entirely, or have stats without wifi or
// without storage; each level stays empty when its key is absent.
struct CameraStats {
    std::optional<WifiStats> wifi{};
    std::optional<StorageStats> storage{};

    bool operator==(const CameraStats&) const = default;
};

template <>
struct RecordInfo<CameraStats> {
    static constexpr std::string_view name = "CameraStats";
    static constexpr auto fields = std::tuple{
        field<&CameraStats::wifi>("wifi", Presence::optional),
        field<&CameraStats::storage>("storage", Presence::optional),
    };
};

// Connection state of a wireless camera, apart from stats.wifi: adds the SSID, the access point
// name and the connectivity text to the four radio figures.
struct WifiConnectionState {
    std::optional<std::uint32_t> channel{};
    std::optional<std::uint32_t> frequency{};
    std::optional<std::int32_t> signal_quality{};   // percent
    std::optional<std::int32_t> signal_strength{};  // dBm
    std::optional<std::string> ssid{};
    std::optional<std::string> ap_name{};
    std::optional<std::string> connectivity{};

    bool operator==(const WifiConnectionState&) const = default;
};

template <>
struct RecordInfo<WifiConnectionState> {
    static constexpr std::string_view name = "WifiConnectionState";
    static constexpr auto fields = std::tuple{
        field<&WifiConnectionState::channel>("channel", Presence::optional),
        field<&WifiConnectionState::frequency>("frequency", Presence::optional),
        field<&WifiConnectionState::signal_quality>("signalQuality", Presence::optional),
        field<&WifiConnectionState::signal_strength>("signalStrength", Presence::optional),
        field<&WifiConnectionState::ssid>("ssid", Presence::optional),
        field<&WifiConnectionState::ap_name>("apName", Presence::optional),
        field<&WifiConnectionState::connectivity>("connectivity", Presence::optional),
    };
};

// Recording settings; mode is a free string rather than an enum, so any word the application sends
// is kept.
struct RecordingSettings {
    std::optional<std::string> mode{};
    std::optional<bool> enable_motion_detection{};

    bool operator==(const RecordingSettings&) const = default;
};

template <>
struct RecordInfo<RecordingSettings> {
    static constexpr std::string_view name = "RecordingSettings";
    static constexpr auto fields = std::tuple{
        field<&RecordingSettings::mode>("mode", Presence::optional),
        field<&RecordingSettings::enable_motion_detection>("enableMotionDetection", Presence::optional),
    };
};

// Full camera record: id is a non-optional string and required, is_poor_network and channels are
// plain values marked defaulted, and the other 29 members are optional.
struct ProtectCameraFull {
    std::string id{};
    std::optional<std::string> name{};
    std::optional<std::string> mac{};
    std::optional<std::string> host{};
    std::optional<std::string> state{};
    std::optional<std::string> type{};
    std::optional<std::string> market_name{};
    std::optional<std::string> platform{};
    std::optional<std::string> firmware_version{};
    std::optional<std::string> hardware_revision{};
    std::optional<std::uint64_t> uptime{};  // seconds
    std::optional<std::uint64_t> up_since{};
    std::optional<std::uint64_t> last_seen{};
    std::optional<bool> is_recording{};
    std::optional<bool> is_motion_detected{};
    std::optional<bool> is_dark{};
    std::optional<std::string> video_codec{};
    std::optional<std::string> current_resolution{};
    std::optional<std::string> video_mode{};
    std::optional<std::string> hdr_type{};
    std::optional<double> phy_rate{};
    std::optional<bool> is_mic_enabled{};
    // Plain bool with a false default: a missing isPoorNetwork key and an explicit false give the
    // same value.
    bool is_poor_network = false;
    std::optional<std::uint64_t> last_motion{};
    std::optional<std::uint64_t> hq_bytes_per_day{};
    std::optional<std::uint64_t> lq_bytes_per_day{};
    std::optional<std::string> model_key{};
    // Plain vector rather than optional; with the key defaulted, an absent channels key and an
    // empty [] both leave it empty.
    std::vector<CameraChannel> channels{};
    std::optional<CameraStats> stats{};
    std::optional<WifiConnectionState> wifi_connection_state{};
    // Reuses the integration record's flag type, so its defaulted flags and lists read the same
    // way here as in ProtectCamera.
    std::optional<ProtectFeatureFlags> feature_flags{};
    std::optional<RecordingSettings> recording_settings{};

    // Defaulting works because CameraChannel, CameraStats, WifiConnectionState, RecordingSettings
    // and ProtectFeatureFlags each default their own ==; without one of them this operator would
    // be defined as deleted.
    bool operator==(const ProtectCameraFull&) const = default;
};

// Field table for the full camera; the alias C keeps the 32 entries short.
template <>
struct RecordInfo<ProtectCameraFull> {
    using C = ProtectCameraFull;
    static constexpr std::string_view name = "ProtectCameraFull";
    // Keys are camelCase forms of the member names, e.g. hq_bytes_per_day reads "hqBytesPerDay";
    // the nested records have their own RecordInfo tables above.
    static constexpr auto fields = std::tuple{
        field<&C::id>("id", Presence::required),
        field<&C::name>("name", Presence::optional),
        field<&C::mac>("mac", Presence::optional),
        field<&C::host>("host", Presence::optional),
        field<&C::state>("state", Presence::optional),
        field<&C::type>("type", Presence::optional),
        field<&C::market_name>("marketName", Presence::optional),
        field<&C::platform>("platform", Presence::optional),
        field<&C::firmware_version>("firmwareVersion", Presence::optional),
        field<&C::hardware_revision>("hardwareRevision", Presence::optional),
        field<&C::uptime>("uptime", Presence::optional),
        field<&C::up_since>("upSince", Presence::optional),
        field<&C::last_seen>("lastSeen", Presence::optional),
        field<&C::is_recording>("isRecording", Presence::optional),
        field<&C::is_motion_detected>("isMotionDetected", Presence::optional),
        field<&C::is_dark>("isDark", Presence::optional),
        field<&C::video_codec>("videoCodec", Presence::optional),
        field<&C::current_resolution>("currentResolution", Presence::optional),
        field<&C::video_mode>("videoMode", Presence::optional),
        field<&C::hdr_type>("hdrType", Presence::optional),
        field<&C::phy_rate>("phyRate", Presence::optional),
        field<&C::is_mic_enabled>("isMicEnabled", Presence::optional),
        field<&C::is_poor_network>("isPoorNetwork", Presence::defaulted),
        field<&C::last_motion>("lastMotion", Presence::optional),
        field<&C::hq_bytes_per_day>("hqBytesPerDay", Presence::optional),
        field<&C::lq_bytes_per_day>("lqBytesPerDay", Presence::optional),
        field<&C::model_key>("modelKey", Presence::optional),
        field<&C::channels>("channels", Presence::defaulted),
        field<&C::stats>("stats", Presence::optional),
        field<&C::wifi_connection_state>("wifiConnectionState", Presence::optional),
        field<&C::feature_flags>("featureFlags", Presence::optional),
        field<&C::recording_settings>("recordingSettings", Presence::optional),
    };
};

}  // namespace quarn::api
