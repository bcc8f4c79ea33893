// The exact JSON bytes of the commands that print one document (details, action results,
// camera lists and streams): key order, indentation, number forms and nulls, byte for byte,
// from the real binary against the simulated controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sim_cli.hpp"

namespace quarn {
namespace {

// Runs the real binary against the simulated controller and captures its stdout. Every call adds
// --json, so each case checks one JSON document whose exact bytes are compared with the expected
// text.
class JsonDocumentsE2E : public testing::SimCliTest {
  protected:
    // With the sim's user name and password in the environment when `logged_in` (the --full views).
    testing::ProcessResult run(std::vector<std::string> args, bool logged_in) {
        // Environment for the child process: the sim's URL and API key always, and the sim's login
        // only when logged_in is set.
        testing::ProcessOptions options;
        // QUARN_HOST points the binary at the running sim and QUARN_API_KEY is the key the sim
        // expects, both taken from the sim's own options so they cannot drift from it.
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        // Only the --full camera views ask for this; the other cases run with the API key alone.
        if (logged_in) {
            // The user name and password come from the same sim options, so the login matches what
            // the sim accepts.
            options.env["QUARN_USERNAME"] = sim_.options().username;
            options.env["QUARN_PASSWORD"] = sim_.options().password;
        }
        // --json goes last, after any --yes or --off in the case's arguments, so every case prints
        // JSON whatever its own flags.
        args.push_back("--json");
        // The child runs with the fixture's home_ folder, and its exit code and streams come back
        // for the checks.
        return testing::run_quarn(args, home_.path(), options);
    }
};

// Each case pins down one command's output byte for byte. Keys are in sorted order, indentation is
// two spaces, and a final newline is included. Nulls and empty arrays are printed as null and [],
// and decimals keep their fractional part.
TEST_F(JsonDocumentsE2E, EveryDocumentComesOutByteForByte) {
    // One command, whether it needs the login, and its whole expected stdout.
    struct Case {
        // Label shown by SCOPED_TRACE when the case fails.
        const char* name;
        // Arguments after the program name; run() appends --json to them.
        std::vector<std::string> args;
        // True only for the --full camera cases, which need the user name and password in the
        // environment.
        bool logged_in;
        // The complete expected stdout, including the final newline, compared with operator==, so
        // a single changed space, key order or number form fails the case.
        const char* out;
    };
    // The MAC is given as colons, dashes, upper case or bare hex, and each form comes back as
    // lower-case colon form (025a10000003 becomes 02:5a:10:00:00:03). Camera MACs keep their
    // upper-case bare form. set-fixed-ip without --name leaves out the "name" key. "top" is sorted
    // by total_bytes = rx_bytes + tx_bytes (200000023 + 40000017 = 240000040). rtsps create echoes
    // a repeated quality, "low,high,low", as given. poe_current prints 41.0 and 0.0, not 41 and 0.
    const std::vector<Case> cases = {
        {"capabilities",
         {"capabilities"},
         false,
         R"json({
  "applications": [
    "network",
    "protect"
  ],
  "resources": [
    "clients",
    "devices",
    "networks",
    "ports",
    "events",
    "cameras",
    "rtsps"
  ],
  "structured_output": true
}
)json"},
        {"a wireless station in full",
         {"clients", "show", "02:5a:10:00:00:01"},
         false,
         R"json({
  "ap_mac": "0a:5a:20:00:00:04",
  "blocked": false,
  "ip": "10.1.0.3",
  "mac": "02:5a:10:00:00:01",
  "name": "phone-1",
  "network": "Default",
  "rx_bytes": 10000023,
  "signal": -41,
  "ssid": "Home",
  "tx_bytes": 2000017,
  "uptime": 3601,
  "vlan": null,
  "wired": false
}
)json"},
        {"a wired station without a name",
         {"clients", "show", "025a10000003"},
         false,
         R"json({
  "ap_mac": null,
  "blocked": false,
  "ip": "10.1.0.5",
  "mac": "02:5a:10:00:00:03",
  "name": "host-3",
  "network": "Default",
  "rx_bytes": 20000023,
  "signal": null,
  "ssid": null,
  "tx_bytes": 4000017,
  "uptime": 10803,
  "vlan": null,
  "wired": true
}
)json"},
        {"the top three stations",
         {"clients", "top", "--limit", "3"},
         false,
         R"json([
  {
    "ip": "10.1.0.41",
    "mac": "02:5a:10:00:00:27",
    "name": "host-39",
    "rx_bytes": 200000023,
    "total_bytes": 240000040,
    "tx_bytes": 40000017
  },
  {
    "ip": "10.1.0.40",
    "mac": "02:5a:10:00:00:26",
    "name": "printer-38",
    "rx_bytes": 195000023,
    "total_bytes": 234000040,
    "tx_bytes": 39000017
  },
  {
    "ip": "10.1.0.39",
    "mac": "02:5a:10:00:00:25",
    "name": "phone-37",
    "rx_bytes": 190000023,
    "total_bytes": 228000040,
    "tx_bytes": 38000017
  }
]
)json"},
        {"a fixed address with a name",
         {"clients", "set-fixed-ip", "02-5a-10-00-00-01", "10.1.0.50", "--name", "Desk"},
         false,
         R"json({
  "action": "set_fixed_ip",
  "ip": "10.1.0.50",
  "mac": "02:5a:10:00:00:01",
  "name": "Desk",
  "status": "ok"
}
)json"},
        {"a fixed address alone",
         {"clients", "set-fixed-ip", "02:5a:10:00:00:01", "10.1.0.51"},
         false,
         R"json({
  "action": "set_fixed_ip",
  "ip": "10.1.0.51",
  "mac": "02:5a:10:00:00:01",
  "status": "ok"
}
)json"},
        {"blocking a station",
         {"clients", "block", "02:5A:10:00:00:04", "--yes"},
         false,
         R"json({
  "action": "block",
  "mac": "02:5a:10:00:00:04",
  "status": "ok"
}
)json"},
        {"unblocking a station",
         {"clients", "unblock", "02:5a:10:00:00:04", "--yes"},
         false,
         R"json({
  "action": "unblock",
  "mac": "02:5a:10:00:00:04",
  "status": "ok"
}
)json"},
        {"kicking a station",
         {"clients", "kick", "025a10000004", "--yes"},
         false,
         R"json({
  "action": "kick",
  "mac": "02:5a:10:00:00:04",
  "status": "ok"
}
)json"},
        {"the gateway",
         {"devices", "show", "0a:5a:20:00:00:00"},
         false,
         R"json({
  "firmware": "7.0.66.15641",
  "ip": "10.0.0.1",
  "mac": "0a:5a:20:00:00:00",
  "model": "QGW-Pro",
  "name": "Gateway",
  "num_sta": 0,
  "state": "ONLINE",
  "uptime": 90123,
  "version": "7.0.66.15641"
}
)json"},
        {"an access point",
         {"devices", "show", "0A-5A-20-00-00-02"},
         false,
         R"json({
  "firmware": "6.6.77.15402",
  "ip": "10.0.0.4",
  "mac": "0a:5a:20:00:00:02",
  "model": "QAP-AC",
  "name": "Office AP",
  "num_sta": 5,
  "state": "ONLINE",
  "uptime": 262923,
  "version": "6.6.77.15402"
}
)json"},
        {"restarting a device",
         {"devices", "restart", "0a:5a:20:00:00:02", "--yes"},
         false,
         R"json({
  "action": "restart",
  "mac": "0a:5a:20:00:00:02",
  "status": "ok"
}
)json"},
        {"upgrading a device",
         {"devices", "upgrade", "0a5a20000002", "--yes"},
         false,
         R"json({
  "action": "upgrade",
  "mac": "0a:5a:20:00:00:02",
  "status": "ok"
}
)json"},
        {"locating a device",
         {"devices", "locate", "0a:5a:20:00:00:02"},
         false,
         R"json({
  "action": "locate_on",
  "mac": "0a:5a:20:00:00:02",
  "status": "ok"
}
)json"},
        {"no longer locating a device",
         {"devices", "locate", "0a:5a:20:00:00:02", "--off"},
         false,
         R"json({
  "action": "locate_off",
  "mac": "0a:5a:20:00:00:02",
  "status": "ok"
}
)json"},
        {"a port with power",
         {"ports", "show", "0a:5a:20:00:00:01", "1"},
         false,
         R"json({
  "attached_connected": null,
  "attached_last_seen_mac": "02:5a:10:00:00:08",
  "attached_mac": null,
  "autoneg": true,
  "device_mac": "0a:5a:20:00:00:01",
  "device_name": "Core Switch",
  "enable": true,
  "full_duplex": true,
  "is_uplink": false,
  "media": "GE",
  "name": "Port 1",
  "poe_class": "Class 4",
  "poe_current": 41.0,
  "poe_enable": true,
  "poe_good": true,
  "poe_mode": "auto",
  "poe_power": 2.35,
  "poe_voltage": 53.18,
  "port_idx": 1,
  "port_poe": true,
  "rx_bytes": 1000001,
  "rx_errors": 0,
  "speed": 1000,
  "stp_state": "forwarding",
  "tx_bytes": 2000001,
  "tx_errors": 0,
  "up": true
}
)json"},
        {"a port that is down",
         {"ports", "show", "0a:5a:20:00:00:01", "2"},
         false,
         R"json({
  "attached_connected": null,
  "attached_last_seen_mac": null,
  "attached_mac": null,
  "autoneg": true,
  "device_mac": "0a:5a:20:00:00:01",
  "device_name": "Core Switch",
  "enable": true,
  "full_duplex": false,
  "is_uplink": false,
  "media": "GE",
  "name": "Port 2",
  "poe_class": "Class 4",
  "poe_current": 0.0,
  "poe_enable": false,
  "poe_good": false,
  "poe_mode": "off",
  "poe_power": 0.0,
  "poe_voltage": 0.0,
  "port_idx": 2,
  "port_poe": true,
  "rx_bytes": 2000001,
  "rx_errors": 0,
  "speed": 0,
  "stp_state": "disabled",
  "tx_bytes": 4000001,
  "tx_errors": 0,
  "up": false
}
)json"},
        {"power-cycling a port",
         {"ports", "cycle", "0a:5a:20:00:00:01", "1", "--yes"},
         false,
         R"json({
  "action": "power-cycle",
  "mac": "0a:5a:20:00:00:01",
  "port_idx": 1,
  "status": "ok"
}
)json"},
        {"a network without VLAN or DNS",
         {"networks", "show", "Default"},
         false,
         R"json({
  "cellular_backup_enabled": null,
  "dhcp_enabled": true,
  "dns_custom": false,
  "dns_servers": [],
  "enabled": true,
  "id": "650000030000000000000001",
  "mdns_enabled": true,
  "name": "Default",
  "purpose": "corporate",
  "subnet": "10.1.0.1/24",
  "vlan_id": null
}
)json"},
        {"a network with both DNS servers",
         {"networks", "show", "650000030000000000000002"},
         false,
         R"json({
  "cellular_backup_enabled": false,
  "dhcp_enabled": true,
  "dns_custom": true,
  "dns_servers": [
    "1.1.1.1",
    "9.9.9.9"
  ],
  "enabled": true,
  "id": "650000030000000000000002",
  "mdns_enabled": false,
  "name": "IoT",
  "purpose": "corporate",
  "subnet": "10.2.0.1/24",
  "vlan_id": 20
}
)json"},
        {"a WAN network with few values",
         {"networks", "show", "internet 1"},
         false,
         R"json({
  "cellular_backup_enabled": null,
  "dhcp_enabled": false,
  "dns_custom": false,
  "dns_servers": [],
  "enabled": true,
  "id": "650000030000000000000064",
  "mdns_enabled": false,
  "name": "Internet 1",
  "purpose": "wan",
  "subnet": null,
  "vlan_id": null
}
)json"},
        {"the cameras",
         {"protect", "cameras", "list"},
         false,
         R"json({
  "items": [
    {
      "id": "650000070000000000000001",
      "mac": "0E5A30000001",
      "mic_enabled": true,
      "model_key": "camera",
      "name": "Front Door",
      "state": "CONNECTED",
      "video_mode": "default"
    },
    {
      "id": "650000070000000000000002",
      "mac": "0E5A30000002",
      "mic_enabled": false,
      "model_key": "camera",
      "name": "Backyard",
      "state": "CONNECTED",
      "video_mode": "default"
    },
    {
      "id": "650000070000000000000003",
      "mac": "0E5A30000003",
      "mic_enabled": true,
      "model_key": "camera",
      "name": "Garage",
      "state": "CONNECTED",
      "video_mode": "default"
    },
    {
      "id": "650000070000000000000004",
      "mac": "0E5A30000004",
      "mic_enabled": true,
      "model_key": "camera",
      "name": "Driveway",
      "state": "DISCONNECTED",
      "video_mode": "default"
    }
  ],
  "total": 4
}
)json"},
        {"the cameras in full",
         {"protect", "cameras", "list", "--full"},
         true,
         R"json({
  "items": [
    {
      "codec": "h264",
      "firmware": "4.69.55",
      "id": "650000070000000000000001",
      "ip": "10.2.0.20",
      "mac": "0E5A30000001",
      "name": "Front Door",
      "recording": true,
      "resolution": "4K",
      "state": "CONNECTED",
      "type": "QCAM TURRET 2",
      "uptime": 86400,
      "wifi": null
    },
    {
      "codec": "h264",
      "firmware": "4.69.55",
      "id": "650000070000000000000002",
      "ip": "10.2.0.21",
      "mac": "0E5A30000002",
      "name": "Backyard",
      "recording": true,
      "resolution": "4K",
      "state": "CONNECTED",
      "type": "QCAM TURRET 2",
      "uptime": 86401,
      "wifi": {
        "ap_name": "Garden AP",
        "connectivity": "wifi",
        "signal_quality": 68,
        "signal_strength": -61,
        "ssid": "Home-IoT"
      }
    },
    {
      "codec": "h264",
      "firmware": "4.69.55",
      "id": "650000070000000000000003",
      "ip": "10.2.0.22",
      "mac": "0E5A30000003",
      "name": "Garage",
      "recording": true,
      "resolution": "4K",
      "state": "CONNECTED",
      "type": "QCAM TURRET 2",
      "uptime": 86402,
      "wifi": null
    },
    {
      "codec": "h264",
      "firmware": "4.69.55",
      "id": "650000070000000000000004",
      "ip": "10.2.0.23",
      "mac": "0E5A30000004",
      "name": "Driveway",
      "recording": false,
      "resolution": "4K",
      "state": "DISCONNECTED",
      "type": "QCAM TURRET 2",
      "uptime": null,
      "wifi": null
    }
  ],
  "total": 4
}
)json"},
        {"one camera",
         {"protect", "cameras", "show", "Front Door"},
         false,
         R"json({
  "feature_flags": {
    "has_hdr": true,
    "has_mic": true,
    "has_speaker": true,
    "smart_detect_types": [
      "person",
      "vehicle"
    ],
    "video_modes": [
      "default",
      "highFps"
    ]
  },
  "id": "650000070000000000000001",
  "mac": "0E5A30000001",
  "mic_enabled": true,
  "model_key": "camera",
  "name": "Front Door",
  "state": "CONNECTED",
  "video_mode": "default"
}
)json"},
        {"one camera in full over WiFi",
         {"protect", "cameras", "show", "Backyard", "--full"},
         true,
         R"json({
  "channels": [
    {
      "bitrate": 10000000,
      "enabled": true,
      "fps": 30,
      "height": 1512,
      "name": "High",
      "rtsp_alias": "alias1",
      "rtsp_enabled": true,
      "width": 2688
    },
    {
      "bitrate": 2500000,
      "enabled": true,
      "fps": 30,
      "height": 720,
      "name": "Medium",
      "rtsp_alias": null,
      "rtsp_enabled": false,
      "width": 1280
    },
    {
      "bitrate": 625000,
      "enabled": true,
      "fps": 15,
      "height": 360,
      "name": "Low",
      "rtsp_alias": null,
      "rtsp_enabled": false,
      "width": 640
    }
  ],
  "codec": "h264",
  "dark": false,
  "feature_flags": {
    "has_hdr": false,
    "has_mic": true,
    "has_speaker": false,
    "smart_detect_types": [
      "person",
      "vehicle"
    ],
    "video_modes": [
      "default",
      "highFps"
    ]
  },
  "firmware": "4.69.55",
  "hdr": "auto",
  "hq_bytes_per_day": 20000000000,
  "id": "650000070000000000000002",
  "ip": "10.2.0.21",
  "lq_bytes_per_day": 900000000,
  "mac": "0E5A30000002",
  "market_name": "QCam-Dome",
  "mic_enabled": false,
  "motion_detected": false,
  "name": "Backyard",
  "recording": true,
  "recording_settings": {
    "mode": "always",
    "motion_detection": true
  },
  "resolution": "4K",
  "state": "CONNECTED",
  "type": "QCAM TURRET 2",
  "uptime": 86401,
  "wifi": {
    "ap_name": "Garden AP",
    "channel": 6,
    "connectivity": "wifi",
    "frequency": 2437,
    "signal_quality": 68,
    "signal_strength": -61,
    "ssid": "Home-IoT"
  }
}
)json"},
        {"one camera in full without WiFi",
         {"protect", "cameras", "show", "650000070000000000000004", "--full"},
         true,
         R"json({
  "channels": [
    {
      "bitrate": 10000000,
      "enabled": true,
      "fps": 30,
      "height": 1512,
      "name": "High",
      "rtsp_alias": "alias3",
      "rtsp_enabled": true,
      "width": 2688
    },
    {
      "bitrate": 2500000,
      "enabled": true,
      "fps": 30,
      "height": 720,
      "name": "Medium",
      "rtsp_alias": null,
      "rtsp_enabled": false,
      "width": 1280
    },
    {
      "bitrate": 625000,
      "enabled": true,
      "fps": 15,
      "height": 360,
      "name": "Low",
      "rtsp_alias": null,
      "rtsp_enabled": false,
      "width": 640
    }
  ],
  "codec": "h264",
  "dark": false,
  "feature_flags": {
    "has_hdr": false,
    "has_mic": true,
    "has_speaker": false,
    "smart_detect_types": [
      "person",
      "vehicle"
    ],
    "video_modes": [
      "default",
      "highFps"
    ]
  },
  "firmware": "4.69.55",
  "hdr": "auto",
  "hq_bytes_per_day": 20000000000,
  "id": "650000070000000000000004",
  "ip": "10.2.0.23",
  "lq_bytes_per_day": 900000000,
  "mac": "0E5A30000004",
  "market_name": "QCam-Dome",
  "mic_enabled": true,
  "motion_detected": false,
  "name": "Driveway",
  "recording": false,
  "recording_settings": {
    "mode": "always",
    "motion_detection": true
  },
  "resolution": "4K",
  "state": "DISCONNECTED",
  "type": "QCAM TURRET 2",
  "uptime": null,
  "wifi": null
}
)json"},
        {"the streams of a camera",
         {"protect", "rtsps", "list", "Front Door"},
         false,
         R"json({
  "high": "rtsps://10.0.0.1:7441/650000070000000000000001?enableSrtp",
  "low": null,
  "medium": null,
  "package": null
}
)json"},
        {"creating streams",
         {"protect", "rtsps", "create", "Garage", "--quality", "low,high,low"},
         false,
         R"json({
  "action": "create_rtsps",
  "camera_id": "650000070000000000000003",
  "not_created": [],
  "requested": [
    "low",
    "high",
    "low"
  ],
  "status": "ok",
  "streams": {
    "high": "rtsps://10.0.0.1:7441/650000070000000000000003_high?enableSrtp",
    "low": "rtsps://10.0.0.1:7441/650000070000000000000003_low?enableSrtp",
    "medium": null,
    "package": null
  }
}
)json"},
        {"deleting streams",
         {"protect", "rtsps", "delete", "Garage", "--quality", "low,high", "--yes"},
         false,
         R"json({
  "action": "delete_rtsps",
  "camera_id": "650000070000000000000003",
  "qualities": [
    "low",
    "high"
  ],
  "status": "ok"
}
)json"},
    };
    // Each case runs as its own process against the same sim, in list order, so the block, unblock
    // and kick cases see whatever state the earlier actions left.
    for (const auto& c : cases) {
        // Labels any failure below with the case's name, so one mismatch among many cases can be
        // found.
        SCOPED_TRACE(c.name);
        // The Case's args are passed by value and run() adds --json to its copy, so the case list
        // stays unchanged.
        const auto result = run(c.args, c.logged_in);
        // EXPECT rather than ASSERT, so a failing case reports its stderr and the loop still
        // checks the remaining cases.
        EXPECT_EQ(result.exit_code, 0) << result.err;
        // Whole-string equality on stdout: nothing may be printed before or after the document,
        // and the expected text ends in exactly one newline.
        EXPECT_EQ(result.out, c.out);
    }
}

}  // namespace
}  // namespace quarn
