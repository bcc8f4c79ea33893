// The simulated controller's data: answers shaped like a real controller's (extra keys,
// nulls, numbers sent as text, several pages), generated in code and scalable.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace quarn::sim {

using Json = nlohmann::ordered_json;

struct FixtureSizes {
    std::size_t clients = 40;  // integration clients; the same MACs are the legacy stations
    std::size_t devices = 12;  // one gateway, then switches and access points in turn
    std::size_t networks = 4;
    std::size_t cameras = 4;
    std::size_t events = 120;
    std::size_t port_forwards = 5;
};

// Every list the controller serves; tests may change them between requests.
struct Fixtures {
    std::string site_id;
    Json sites;                         // integration sites
    Json clients;                       // integration clients
    Json devices;                       // integration devices
    Json networks;                      // integration networks
    Json stations;                      // legacy /stat/sta
    Json legacy_devices;                // legacy /stat/device (ports, WAN slots, numeric states)
    Json events;                        // legacy /stat/event, newest first
    Json alarms;                        // legacy /rest/alarm
    Json health;                        // legacy /stat/health
    Json sysinfo;                       // legacy /stat/sysinfo
    Json port_forwards;                 // legacy /rest/portforward
    Json network_configs;               // legacy /rest/networkconf
    Json system;                        // console /api/system
    Json cameras;                       // Protect integration cameras
    Json cameras_full;                  // Protect direct API cameras
    std::map<std::string, Json> rtsps;  // camera id -> stream URL by quality (null when off)

    static Fixtures generate(const FixtureSizes& sizes);
};

// The MAC address of the n-th generated client or device ("02:5a:..." / "74:ac:...").
std::string client_mac(std::size_t n);
std::string device_mac(std::size_t n);

}  // namespace quarn::sim
