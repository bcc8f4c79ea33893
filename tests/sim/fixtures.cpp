/*
 * Builds a fixed, index-driven dataset of simulated controller responses as JSON: sites,
 * integration-style clients and devices alongside legacy-style stations and devices, networks,
 * events, alarms, health, system info, port forwards and cameras. Fixtures::generate fills every
 * collection from a FixtureSizes, deriving ids, MACs, IPs and timestamps from each item's index
 * through the small helpers in the anonymous namespace, so equal sizes always give equal output.
 * The two views of a client share MAC and IP, and clients point at devices through uuid(2, d) and
 * device_mac(d). Clients and stations are built first because per-device client counts and port
 * tables read them.
 */
#include "sim/fixtures.hpp"

#include <array>
#include <cstdio>

namespace quarn::sim {

namespace {

// Writes into a 128-byte stack buffer, so output longer than 127 characters is cut off before
// being copied into the string. The arguments go through C varargs, so each must match its
// conversion; that is why callers cast to unsigned or use %zu for size_t.
std::string format(const char* pattern, auto... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The caller fixes the first three octets, and the last three are the low 24 bits of n, so indexes
// above 0xFFFFFF wrap. Example: mac_from(0x02, 0x5a, 0x10, 258) gives "02:5a:10:00:01:02".
std::string mac_from(unsigned a, unsigned b, unsigned c, std::size_t n) {
    return format("%02x:%02x:%02x:%02x:%02x:%02x", a, b, c, static_cast<unsigned>((n >> 16) & 0xFF),
                  static_cast<unsigned>((n >> 8) & 0xFF), static_cast<unsigned>(n & 0xFF));
}

// A stable UUID-shaped id per kind and index.
std::string uuid(unsigned kind, std::size_t n) {
    // Trace for uuid(1, 0): 0x5a17c0de + 1 gives "5a17c0df", 97 gives "0061", kind & 0xFFF gives
    // "4001", 0 % 0xFFF gives "8000", and n + 1 gives "000000000001". The last group keeps ids
    // distinct per index.
    return format("%08x-%04x-4%03x-8%03x-%012zx", 0x5a17c0deu + kind, kind * 97 % 0xFFFF, kind & 0xFFF,
                  static_cast<unsigned>(n % 0xFFF), n + 1);
}

// A 24-hex-digit object id as the legacy API and Protect write them.
std::string object_id(unsigned kind, std::size_t n) { return format("65%06x%016zx", kind & 0xFFFFFF, n + 1); }

std::string ipv4(unsigned net, std::size_t n) {
    return format("10.%u.%u.%u", net, static_cast<unsigned>((n / 250) % 250),
                  static_cast<unsigned>(n % 250 + 2));
}

// Every fixture timestamp is this constant minus an index-based offset, so the output never
// depends on the wall clock. Millisecond fields multiply it by 1000.
constexpr std::uint64_t base_time = 1'765'000'000;  // seconds; events count back from here

std::string iso_time(std::uint64_t seconds) {
    // Days since 1970 to a civil date (Howard Hinnant's algorithm), enough for fixtures.
    const long long days = static_cast<long long>(seconds / 86400);
    // The seconds left within the day give the clock part. Only the whole days go through the date
    // conversion below.
    const unsigned secs = static_cast<unsigned>(seconds % 86400);
    // Adding 719468 days moves day 0 to a 1 March, so the leap day falls at the end of each
    // computed year.
    long long z = days + 719468;
    // Eras are 400-year blocks of 146097 days. The negative branch makes the division round down
    // for days before the shifted origin.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Subtracting the leap days of the 4-, 100- and 400-year rules lets a plain division by 365
    // give the year within the era, in 0..399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    // The day of the year counts from 1 March and runs 0..365.
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March (0 = March, 11 = February). The 153-day cycle of five
    // months maps the day of the year onto it.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next civil year, because the computed year starts in
    // March.
    y += m <= 2;
    // Trace for seconds = 0: z = 719468, era 4, doe 135080, yoe 369, y 1969, doy 306, mp 10, d 1,
    // m 1, then y becomes 1970. The result is "1970-01-01T00:00:00Z".
    return format("%04lld-%02u-%02uT%02u:%02u:%02uZ", y, m, d, secs / 3600, secs / 60 % 60, secs % 60);
}

// Indexed from device 1, since device 0 is always named "Gateway". See device_name.
const std::array<const char*, 8> device_names = {"Core Switch", "Office AP",  "Lobby AP", "Rack Switch",
                                                 "Garden AP",   "Lab Switch", "Attic AP", "Garage Switch"};
const std::array<const char*, 6> client_names = {"laptop", "phone", "printer", "tv", "nas", "camera-bridge"};
const std::array<const char*, 4> camera_names = {"Front Door", "Backyard", "Garage", "Driveway"};

// Builds a legacy port table of `ports` entries numbered from 1. Each port's state comes from its
// number and the device index. Ports that are up may name a station from `stations` as their last
// connection.
Json port_table(std::size_t device, std::size_t ports, const Json& stations) {
    Json table = Json::array();
    for (std::size_t p = 1; p <= ports; ++p) {
        // The first half of the ports are PoE, for example ports 1–4 of 8 and ports 1–2 of the
        // gateway's 4.
        const bool poe = p <= ports / 2;
        // On device 1 with 8 ports, (p + 1) % 3 is zero for ports 2, 5 and 8, so those are down
        // with speed 0 and STP "disabled".
        const bool up = (p + device) % 3 != 0;
        // The last two ports are SFP+ and report 10000 when up, the others 1000. Only the last
        // port is the uplink, and only port 3 has tx errors.
        Json port = {
            {"port_idx", p},
            {"media", p > ports - 2 ? "SFP+" : "GE"},
            {"port_poe", poe},
            {"poe_caps", poe ? 7 : 0},
            {"speed_caps", 1048623},
            {"op_mode", "switch"},
            {"autoneg", true},
            {"enable", true},
            {"full_duplex", up},
            {"is_uplink", p == ports},
            {"name", format("Port %zu", p)},
            {"rx_bytes", 1'000'000ull * p + device},
            {"tx_bytes", 2'000'000ull * p + device},
            {"rx_errors", 0},
            {"tx_errors", p == 3 ? 2 : 0},
            {"speed", up ? (p > ports - 2 ? 10000 : 1000) : 0},
            {"stp_state", up ? "forwarding" : "disabled"},
            {"up", up},
        };
        // PoE keys exist only on PoE ports, so readers must handle them being absent on the rest.
        if (poe) {
            port["poe_enable"] = up;
            port["poe_mode"] = p == 2 ? "off" : "auto";
            port["poe_class"] = "Class 4";
            port["poe_good"] = up;
            // The controller sends the PoE readings as text.
            port["poe_power"] = up ? format("%.2f", 2.0 + static_cast<double>(p) * 0.35) : "0.00";
            port["poe_voltage"] = up ? "53.18" : "0.00";
            port["poe_current"] = up ? format("%.2f", 40.0 + static_cast<double>(p)) : "0.00";
        }
        // Picks a station by (device * 7 + p) % count; device 1, port 1 picks index 8 % count. The
        // empty check keeps the modulo from dividing by zero.
        if (up && !stations.empty()) {
            const auto& station = stations[(device * 7 + p) % stations.size()];
            port["last_connection"] = {{"mac", station["mac"]}, {"last_seen", base_time - p * 60}};
        } else {
            // Down ports, or tables built without stations, get an explicit null rather than a
            // missing key.
            port["last_connection"] = nullptr;
        }
        table.push_back(std::move(port));
    }
    return table;
}

}  // namespace

// Client and device MACs differ in the first and third octets, so the two sets cannot overlap.
std::string client_mac(std::size_t n) { return mac_from(0x02, 0x5a, 0x10, n); }
std::string device_mac(std::size_t n) { return mac_from(0x0a, 0x5a, 0x20, n); }

// Fills every collection in a fixed order; later sections read the vectors and counts built by
// earlier ones.
Fixtures Fixtures::generate(const FixtureSizes& sizes) {
    Fixtures f;
    // The integration records use this site id. The legacy records carry their own fixed site_id
    // string instead.
    f.site_id = "88f7af54-98f8-306a-a1c7-c9349722b1f6";
    f.sites = Json::array({{{"id", f.site_id}, {"internalReference", "default"}, {"name", "Default"}}});

    // Devices: index 0 is the gateway, then switches and access points in turn.
    const std::size_t device_count = sizes.devices;
    // Device 0 is the gateway, odd indexes are switches and even indexes above zero are access
    // points. So device 1, if present, is always a switch.
    auto device_type = [](std::size_t d) { return d == 0 ? "qgw" : (d % 2 == 1 ? "qsw" : "qap"); };
    auto device_model = [](std::size_t d) {
        return d == 0 ? "QGW-Pro" : (d % 2 == 1 ? "QSW-24-PoE" : "QAP-AC");
    };
    // Names cycle through device_names starting at device 1. A numeric suffix is added once the
    // list has wrapped, so device 9 is "Core Switch 9".
    auto device_name = [](std::size_t d) {
        if (d == 0) return std::string("Gateway");
        std::string name = device_names[(d - 1) % device_names.size()];
        if (d > device_names.size()) name += format(" %zu", d);
        return name;
    };
    // Ordered indexes of the access points, used to spread wireless clients round-robin.
    std::vector<std::size_t> access_points;
    for (std::size_t d = 0; d < device_count; ++d) {
        if (device_type(d) == std::string("qap")) access_points.push_back(d);
    }

    // Clients (integration) and stations (legacy): the same MACs.
    f.clients = Json::array();
    f.stations = Json::array();
    // Counts wireless clients per device index. The legacy num_sta field reads it later, so wired
    // clients are never counted on switches or the gateway.
    std::vector<std::size_t> clients_on_device(device_count, 0);
    for (std::size_t c = 0; c < sizes.clients; ++c) {
        // Every third client is wired. All clients are wired when no access point exists, which
        // keeps access_points from being indexed while empty.
        const bool wired = c % 3 == 0 || access_points.empty();
        const std::string mac = client_mac(c);
        const std::string ip = ipv4(1, c);
        // Every fourth client (c = 3, 7, …) is unnamed: the integration name is null and the
        // legacy station has no name key.
        const bool named = c % 4 != 3;
        const std::string name = format("%s-%zu", client_names[c % client_names.size()], c);
        // connectedAt uses the same offset as the station uptime, 3600 * (c % 48) + c, so
        // connectedAt equals base_time minus uptime. For c = 50 the offset is 7250 s. Wired
        // clients uplink to device 1, or to device 0 when the gateway is the only device.
        Json client = {
            {"type", wired ? "WIRED" : "WIRELESS"},
            {"id", uuid(1, c)},
            {"name", named ? Json(name) : Json(nullptr)},
            {"connectedAt", iso_time(base_time - 3600 * (c % 48) - c)},
            {"ipAddress", ip},
            {"access", {{"type", "DEFAULT"}}},
            {"macAddress", mac},
            {"uplinkDeviceId",
             uuid(2, wired ? (device_count > 1 ? 1 : 0) : access_points[c % access_points.size()])},
        };
        f.clients.push_back(std::move(client));

        // The legacy view of the same client, matched to the integration entry by MAC and IP.
        Json station = {
            {"_id", object_id(1, c)},
            {"site_id", "6501a1b2c3d4e5f601234567"},
            {"mac", mac},
            {"oui", "Generic"},
            {"is_guest", false},
            {"first_seen", base_time - 86400 * 30},
            {"last_seen", base_time - c},
            {"is_wired", wired},
            {"hostname", format("host-%zu", c)},
            {"ip", ip},
            {"network", c % 5 == 4 ? "IoT" : "Default"},
            {"network_id", object_id(3, c % 5 == 4 ? 1 : 0)},
            {"uptime", 3600 * (c % 48) + c},
            {"tx_bytes", 1'000'000ull * (c + 1) + 17},
            {"rx_bytes", 5'000'000ull * (c + 1) + 23},
            {"satisfaction", 98},
        };
        if (named) station["name"] = name;
        // IoT clients (c % 5 == 4) get network "IoT", network_id object_id(3, 1) and VLAN 20.
        // These match network config n = 1 whenever at least two networks are generated.
        if (c % 5 == 4) station["vlan"] = 20;
        // Clients 5, 16, 27, … are blocked.
        if (c % 11 == 5) station["blocked"] = true;
        if (!wired) {
            // Uses the same round-robin choice as uplinkDeviceId, so both views name the same
            // access point.
            const std::size_t ap = access_points[c % access_points.size()];
            ++clients_on_device[ap];
            station["ap_mac"] = device_mac(ap);
            // Odd clients get "Home", channel 36 and radio "na". Even clients get "Home-IoT",
            // channel 6 and radio "ng". Signal runs from -40 to -79.
            station["essid"] = c % 2 ? "Home" : "Home-IoT";
            station["signal"] = -40 - static_cast<int>(c % 40);
            station["channel"] = c % 2 ? 36 : 6;
            station["radio"] = c % 2 ? "na" : "ng";
            // Clients 7, 20, 33, … are pinned to their current access point.
            if (c % 13 == 7) {
                station["fixed_ap_enabled"] = true;
                station["fixed_ap_mac"] = device_mac(ap);
            }
        } else {
            // Wired stations sit on device 1 (or device 0) on ports 1..24, derived as c % 24 + 1.
            station["sw_mac"] = device_mac(device_count > 1 ? 1 : 0);
            station["sw_port"] = c % 24 + 1;
        }
        f.stations.push_back(std::move(station));
    }

    f.devices = Json::array();
    f.legacy_devices = Json::array();
    // Runs after the client loop because clients_on_device and f.stations must already be
    // complete.
    for (std::size_t d = 0; d < device_count; ++d) {
        const std::string mac = device_mac(d);
        // Non-gateway devices get 10.0.0.(d + 2) while d < 250, so device 1 is 10.0.0.3.
        const std::string ip = d == 0 ? "10.0.0.1" : ipv4(0, d);
        const std::string type = device_type(d);
        // Devices 8, 17, 26, … are offline.
        const bool offline = d % 9 == 8;
        f.devices.push_back({
            {"id", uuid(2, d)},
            {"macAddress", mac},
            {"ipAddress", ip},
            {"name", device_name(d)},
            {"model", device_model(d)},
            {"state", offline ? "OFFLINE" : "ONLINE"},
            {"supported", true},
            {"firmwareVersion", d % 4 == 2 ? "6.6.77" : "7.0.66"},
            {"firmwareUpdatable", d % 4 == 2},
            {"features", type == "qap" ? Json::array({"accessPoint"}) : Json::array({"switching"})},
            {"interfaces", type == "qap" ? Json::array({"radios"}) : Json::array({"ports"})},
        });
        // For access points this is the number of wireless stations assigned to them. Every other
        // device type gets 0.
        const std::size_t clients_here = clients_on_device[d];
        // The legacy state is numeric (1 online, 0 offline) and uptime is null when offline.
        // Device 0 reports 86400 + 3723 = 90123 seconds.
        Json device = {
            {"_id", object_id(2, d)},
            {"adopted", true},
            {"mac", mac},
            {"ip", ip},
            {"name", device_name(d)},
            {"model", device_model(d)},
            {"type", type},
            {"serial", format("SIM%09zu", d)},
            {"version", d % 4 == 2 ? "6.6.77.15402" : "7.0.66.15641"},
            {"state", offline ? 0 : 1},
            {"uptime", offline ? Json(nullptr) : Json(86400ull * (d + 1) + 3723)},
            {"num_sta", clients_here},
            {"upgradable", d % 4 == 2},
            {"sys_stats", {{"loadavg_1", "0.12"}, {"mem_total", 1'000'000'000}, {"mem_used", 420'000'000}}},
            {"led_override", "default"},
        };
        // Set only on devices flagged upgradable, and it names the firmware the others already
        // run.
        if (d % 4 == 2) device["upgrade_to_firmware"] = "7.0.66.15641";
        // Switches with d % 3 == 1 (devices 1, 7, 13) get 24 ports, the rest 8.
        if (type == "qsw") device["port_table"] = port_table(d, 8 + 8 * (d % 3 == 1 ? 2 : 0), f.stations);
        if (type == "qgw") {
            // The gateway's 4-port table has ports 1–2 as PoE and 3–4 as SFP+.
            device["port_table"] = port_table(d, 4, f.stations);
            device["wan1"] = {{"name", "Internet 1"},
                              {"ifname", "eth8"},
                              {"enable", true},
                              {"up", true},
                              {"ip", "203.0.113.7"},
                              {"availability", 100.0},
                              {"latency", 9},
                              {"speed", 1000},
                              {"rx_bytes", 912'345'678'901ull},
                              {"tx_bytes", 123'456'789'012ull},
                              {"rx_rate", 152'000},
                              {"tx_rate", 48'000},
                              {"type", "dhcp"},
                              {"full_duplex", true}};
            // The second WAN is down. Availability and latency use -1 and the IP is null. Its
            // cellular readings are numbers, unlike the text PoE readings.
            device["wan2"] = {{"name", "Cellular"},
                              {"ifname", "wwan0"},
                              {"enable", true},
                              {"up", false},
                              {"ip", nullptr},
                              {"availability", -1},
                              {"latency", -1},
                              {"speed", 0},
                              {"rx_bytes", 0},
                              {"tx_bytes", 0},
                              {"mbb_state", "ready"},
                              {"mbb",
                               {{"signal_pct", 72.5},
                                {"rat", "LTE"},
                                {"lte_rsrp", -95.0},
                                {"lte_rsrq", -11.0},
                                {"lte_sinr", 12.5},
                                {"imei", "350000000000000"}}}};
            // The third WAN slot is an explicit null rather than a missing key.
            device["wan3"] = nullptr;
        }
        f.legacy_devices.push_back(std::move(device));
    }

    f.networks = Json::array();
    f.network_configs = Json::array();
    for (std::size_t n = 0; n < sizes.networks; ++n) {
        const bool is_default = n == 0;
        // n = 0 is "Default" on VLAN 1 and n = 1 is "IoT" on VLAN 20. From n = 2 on, the name and
        // VLAN are 10 * (n + 1), so n = 2 is "VLAN 30".
        const std::string name = is_default ? "Default" : (n == 1 ? "IoT" : format("VLAN %zu", 10 * (n + 1)));
        const unsigned vlan = is_default ? 1 : static_cast<unsigned>(10 * (n + 1));
        // Only network 3 is disabled, in both views.
        f.networks.push_back({
            {"management", "GATEWAY"},
            {"id", uuid(3, n)},
            {"name", name},
            {"enabled", n != 3},
            {"vlanId", vlan},
            {"metadata", {{"origin", is_default ? "SYSTEM_DEFINED" : "USER_DEFINED"}}},
            {"default", is_default},
        });
        Json config = {
            {"_id", object_id(3, n)},
            {"name", name},
            {"purpose", "corporate"},
            {"ip_subnet", format("10.%zu.0.1/24", n + 1)},
            {"networkgroup", "LAN"},
            {"enabled", n != 3},
            {"dhcpd_enabled", true},
            {"dhcpd_start", format("10.%zu.0.6", n + 1)},
            {"dhcpd_stop", format("10.%zu.0.254", n + 1)},
            {"dhcpd_dns_enabled", n == 1},
            {"mdns_enabled", is_default},
            {"site_id", "6501a1b2c3d4e5f601234567"},
        };
        // The default network has no vlan key.
        if (!is_default) config["vlan"] = vlan;
        if (n == 1) {
            config["dhcpd_dns_1"] = "1.1.1.1";
            config["dhcpd_dns_2"] = "9.9.9.9";
            config["lte_lan_enabled"] = false;
        }
        f.network_configs.push_back(std::move(config));
    }
    // Appended after the loop, so network_configs has one more entry than networks.
    f.network_configs.push_back({{"_id", object_id(3, 99)},
                                 {"name", "Internet 1"},
                                 {"purpose", "wan"},
                                 {"wan_type", "dhcp"},
                                 {"enabled", true}});

    // Parallel arrays indexed by e % 4: each event kind has a matching subsystem.
    const char* keys[] = {"client_connected", "client_disconnected", "switch_unreachable", "ap_restarted"};
    const char* subsystems[] = {"wlan", "wlan", "lan", "wlan"};
    f.events = Json::array();
    for (std::size_t e = 0; e < sizes.events; ++e) {
        // Events run newest first, 97 seconds apart.
        const std::uint64_t t = base_time - 97 * e;
        const std::size_t kind = e % 4;
        // The modulo by count + 1 keeps the divisor nonzero when there are no clients or devices.
        // Example e = 5: kind 1, "client_disconnected" on "wlan", time (base_time − 485) * 1000.
        f.events.push_back({
            {"_id", object_id(4, e)},
            {"key", keys[kind]},
            {"msg", format("client %s event %zu at %s", client_mac(e % (sizes.clients + 1)).c_str(), e,
                           device_mac(e % (device_count + 1)).c_str())},
            {"subsystem", subsystems[kind]},
            {"time", t * 1000},
            {"datetime", iso_time(t)},
            {"site_id", "6501a1b2c3d4e5f601234567"},
            {"is_negative", kind == 2},
        });
    }
    f.alarms = Json::array();
    // Always exactly three unarchived alarms, one hour apart, whatever the sizes.
    for (std::size_t a = 0; a < 3; ++a) {
        const std::uint64_t t = base_time - 3600 * a;
        f.alarms.push_back({{"_id", object_id(5, a)},
                            {"key", "wan_failover"},
                            {"msg", format("Gateway WAN transition %zu", a)},
                            {"subsystem", "wan"},
                            {"time", t * 1000},
                            {"datetime", iso_time(t)},
                            {"archived", false}});
    }

    // The counts come from the same device_type rule used when the devices were built.
    std::size_t aps = access_points.size(), switches = 0;
    for (std::size_t d = 0; d < device_count; ++d) switches += device_type(d) == std::string("qsw");
    std::size_t wireless = 0;
    // Wireless users are counted from the stations rather than recomputed.
    for (const auto& s : f.stations) wireless += !s["is_wired"].get<bool>();
    // With 10 clients and at least one access point, clients 1, 2, 4, 5, 7 and 8 are wireless.
    // That gives wlan num_user 6, lan num_sta 4 and wan num_sta 10.
    f.health = Json::array({
        {{"subsystem", "wlan"},
         {"num_user", wireless},
         {"num_guest", 0},
         {"num_iot", 0},
         {"num_ap", aps},
         {"num_adopted", aps},
         {"num_disabled", 0},
         {"num_disconnected", 0},
         {"num_pending", 0},
         {"num_sta", wireless},
         {"status", aps ? "ok" : "unknown"}},
        {{"subsystem", "wan"},
         {"num_gw", 1},
         {"wan_ip", "203.0.113.7"},
         {"isp_name", "Example Fibre"},
         {"gw_mac", device_mac(0)},
         {"num_sta", sizes.clients},
         {"status", "ok"}},
        {{"subsystem", "www"}, {"latency", 9}, {"uptime", 2'345'678}, {"status", "ok"}},
        {{"subsystem", "lan"},
         {"lan_ip", "10.0.0.1"},
         {"num_sw", switches},
         {"num_sta", sizes.clients - wireless},
         {"status", "ok"}},
        {{"subsystem", "vpn"}, {"status", "unknown"}},
    });
    // A single-element array, the same shape as the other legacy list responses.
    f.sysinfo = Json::array({{{"timezone", "Europe/Berlin"},
                              {"autobackup", true},
                              {"build", "quarn-9.0.114"},
                              {"version", "9.0.114"},
                              {"hostname", "quarn-sim"},
                              {"name", "Default"},
                              {"uptime", 1'234'567},
                              {"ip_addrs", Json::array({"10.0.0.1"})}}});

    f.port_forwards = Json::array();
    const char* forward_names[] = {"Web", "SSH", "Game server", "Mail", "VPN"};
    for (std::size_t p = 0; p < sizes.port_forwards; ++p) {
        Json rule = {
            {"_id", object_id(6, p)},
            {"name", p < 5 ? std::string(forward_names[p]) : format("Rule %zu", p)},
            {"enabled", p != 2},
            {"proto", p % 2 ? "tcp" : "tcp_udp"},
            {"src", p == 1 ? "198.51.100.0/24" : "any"},
            {"dst_port", format("%zu", 8000 + p)},
            {"fwd", format("10.1.0.%zu", 10 + p)},
            {"fwd_port", format("%zu", 80 + p)},
            {"pfwd_interface", "wan"},
            {"log", p == 0},
            {"destination_ip", "any"},
            {"site_id", "6501a1b2c3d4e5f601234567"},
        };
        f.port_forwards.push_back(std::move(rule));
    }

    // The console's MAC equals the gateway's device_mac(0).
    f.system = {{"hardware", {{"shortname", "QCN-Max"}, {"firmwareVersion", "4.1.13"}}},
                {"name", "quarn-console"},
                {"mac", device_mac(0)},
                {"deviceState", "updateAvailable"},
                {"isSetup", true},
                {"uptime", 1'234'567}};

    f.cameras = Json::array();
    f.cameras_full = Json::array();
    // Each camera appears twice: a summary in cameras and a full record in cameras_full, both
    // sharing the same id, name, MAC and feature flags.
    for (std::size_t c = 0; c < sizes.cameras; ++c) {
        const std::string id = object_id(7, c);
        std::string name = camera_names[c % camera_names.size()];
        // The suffix starts once the names wrap, so camera 4 is "Front Door 4".
        if (c >= camera_names.size()) name += format(" %zu", c);
        // Only camera 3 is disconnected; its full record has null uptime and is not recording.
        const bool connected = c != 3;
        // Upper-case hex with no separators, unlike the device MACs, so camera 0 is
        // "0E5A30000001".
        const std::string mac = format("0E5A30%06zX", c + 1);
        // One flags object is placed in both camera views so they stay identical.
        Json flags = {{"supportFullHdSnapshot", true},
                      {"hasHdr", c % 2 == 0},
                      {"smartDetectTypes", Json::array({"person", "vehicle"})},
                      {"smartDetectAudioTypes", Json::array()},
                      {"videoModes", Json::array({"default", "highFps"})},
                      {"hasMic", true},
                      {"hasLedStatus", true},
                      {"hasSpeaker", c == 0}};
        f.cameras.push_back({
            {"id", id},
            {"modelKey", "camera"},
            {"state", connected ? "CONNECTED" : "DISCONNECTED"},
            {"name", name},
            {"mac", mac},
            {"isMicEnabled", c != 1},
            {"osdSettings", {{"isNameEnabled", true}, {"isDateEnabled", true}}},
            {"ledSettings", {{"isEnabled", true}}},
            {"videoMode", "default"},
            {"hdrType", "auto"},
            {"featureFlags", flags},
            {"smartDetectSettings", {{"objectTypes", Json::array({"person"})}}},
        });
        Json channels = Json::array();
        const unsigned widths[] = {2688, 1280, 640}, heights[] = {1512, 720, 360};
        const char* channel_names[] = {"High", "Medium", "Low"};
        // Bitrate shifts right by 2 per channel, giving 10,000,000, 2,500,000 and 625,000. Only
        // channel 0 has RTSP and an alias.
        for (unsigned ch = 0; ch < 3; ++ch) {
            channels.push_back({{"id", ch},
                                {"videoId", format("video%u", ch + 1)},
                                {"name", channel_names[ch]},
                                {"enabled", true},
                                {"isRtspEnabled", ch == 0},
                                {"rtspAlias", ch == 0 ? Json(format("alias%zu", c)) : Json(nullptr)},
                                {"width", widths[ch]},
                                {"height", heights[ch]},
                                {"fps", ch == 2 ? 15 : 30},
                                {"bitrate", 10'000'000u >> (ch * 2)},
                                {"minBitrate", 32000},
                                {"idrInterval", 5}});
        }
        // Times here are milliseconds. Camera 1 is the only one with Wi‑Fi data: phyRate 72.2,
        // channel 6, signal -61 and a wifiConnectionState object, while the others get nulls and
        // phyRate 1000.
        f.cameras_full.push_back({
            {"isDeleting", false},
            {"mac", mac},
            {"host", format("10.2.0.%zu", 20 + c)},
            {"connectionHost", "10.0.0.1"},
            {"type", "QCAM TURRET 2"},
            {"name", name},
            {"upSince", (base_time - 86400) * 1000},
            {"uptime", connected ? Json(86400 + c) : Json(nullptr)},
            {"lastSeen", base_time * 1000},
            {"state", connected ? "CONNECTED" : "DISCONNECTED"},
            {"hardwareRevision", "11"},
            {"firmwareVersion", "4.69.55"},
            {"isUpdating", false},
            {"platform", "qcam-soc"},
            {"marketName", c % 2 ? "QCam-Dome" : "QCam-Turret"},
            {"isRecording", connected},
            {"isMotionDetected", false},
            {"isDark", c == 2},
            {"phyRate", c == 1 ? Json(72.2) : Json(1000)},
            {"isMicEnabled", c != 1},
            {"isPoorNetwork", c == 1},
            {"hdrType", "auto"},
            {"videoCodec", "h264"},
            {"currentResolution", "4K"},
            {"videoMode", "default"},
            {"lastMotion", (base_time - 600) * 1000},
            {"hqBytesPerDay", 20'000'000'000ull},
            {"lqBytesPerDay", 900'000'000ull},
            {"channels", channels},
            {"stats",
             {{"rxBytes", 1234},
              {"txBytes", 9876},
              {"wifi",
               {{"channel", c == 1 ? Json(6) : Json(nullptr)},
                {"frequency", c == 1 ? Json(2437) : Json(nullptr)},
                {"linkSpeedMbps", nullptr},
                {"signalQuality", c == 1 ? 68 : 100},
                {"signalStrength", c == 1 ? -61 : 0}}},
              {"storage", {{"used", 41'234'567'890ull}, {"rate", 0.25}}}}},
            {"wifiConnectionState", c == 1 ? Json({{"channel", 6},
                                                   {"frequency", 2437},
                                                   {"signalQuality", 68},
                                                   {"signalStrength", -61},
                                                   {"ssid", "Home-IoT"},
                                                   {"apName", "Garden AP"},
                                                   {"connectivity", "wifi"},
                                                   {"phyRate", 72.2},
                                                   {"txRate", 65}})
                                           : Json(nullptr)},
            {"featureFlags", flags},
            {"recordingSettings",
             {{"mode", "always"},
              {"enableMotionDetection", true},
              {"prePaddingSecs", 2},
              {"postPaddingSecs", 2},
              {"retentionDurationMs", nullptr}}},
            {"modelKey", "camera"},
            {"id", id},
        });
        f.rtsps[id] = {{"high", c == 0 ? Json(format("rtsps://10.0.0.1:7441/%s?enableSrtp", id.c_str()))
                                       : Json(nullptr)},
                       {"medium", nullptr},
                       {"low", nullptr},
                       {"package", nullptr}};
    }
    return f;
}

}  // namespace quarn::sim
