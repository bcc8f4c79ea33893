// Reading controller bodies into records, against nlohmann::json::parse of the same bytes.
// The bodies are generated here, deterministically: a legacy station list of 10,000 clients
// and the integration client list of 10,000 clients in pages of 200.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/types/client_records.hpp"
#include "api/types/envelopes.hpp"
#include "api/types/merged_client.hpp"
#include "commands/clients/clients_merge.hpp"

namespace {

using namespace quarn::api;

// A small deterministic generator (splitmix64), so every run reads the same bytes.
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        // Each call advances the state and mixes it, so the sequence depends only on the initial
        // state given in the braces.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value in [0, n); n must not be zero.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
};

std::string hex2(std::uint64_t v) {
    // Two lowercase hex digits of the low byte only; higher bits are dropped, e.g. 0x1ab gives
    // "ab".
    static const char digits[] = "0123456789abcdef";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

std::string mac_of(std::uint64_t i, bool upper) {
    // Each of the last three groups takes one byte of i, e.g. i = 10000 (0x2710) gives
    // 06:5a:40:00:27:10, so every i below 2^24 gets its own address.
    std::string mac = "06:5a:40:" + hex2(i >> 16) + ":" + hex2(i >> 8) + ":" + hex2(i);
    if (upper)
        for (char& c : mac) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mac;
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

std::string legacy_client(Rng& rng, std::uint64_t i) {
    // Roughly one client in four is wired; the flag decides which block of fields follows further
    // down.
    const bool wired = rng.below(4) == 0;
    const std::string mac = mac_of(i, false);
    std::string o = "{";
    o += "\"_id\":" + q("5f" + std::to_string(1000000 + i) + "abcdef0123456789") + ",";
    o += "\"mac\":" + q(mac) + ",";
    o += "\"site_id\":\"5e8f6c9a2b4d1e0012345678\",";
    // The ranges do not overlap, so every record keeps first_seen < assoc_time < latest_assoc_time
    // < last_seen.
    o += "\"assoc_time\":" + std::to_string(1700000000 + rng.below(100000)) + ",";
    o += "\"latest_assoc_time\":" + std::to_string(1700100000 + rng.below(100000)) + ",";
    o += "\"oui\":\"Fernwood Devices\",";
    o += "\"user_id\":" + q("60" + std::to_string(i)) + ",";
    o += "\"first_seen\":" + std::to_string(1600000000 + rng.below(1000000)) + ",";
    o += "\"last_seen\":" + std::to_string(1700200000 + rng.below(1000)) + ",";
    o += "\"is_guest\":false,";
    o += "\"is_wired\":" + std::string(wired ? "true" : "false") + ",";
    o += "\"hostname\":" + q("host-" + std::to_string(i)) + ",";
    if (rng.below(2) == 0) o += "\"name\":" + q("Device \\u00e9 " + std::to_string(i)) + ",";
    o += "\"ip\":" + q("10.0." + std::to_string(i / 250 % 256) + "." + std::to_string(i % 250 + 2)) + ",";
    o += "\"network\":\"Default\",\"network_id\":\"5e8f6c9a2b4d1e0012345679\",";
    o += "\"uptime\":" + std::to_string(rng.below(10000000)) + ",";
    o += "\"tx_bytes\":" + std::to_string(rng.next() >> 20) + ",";
    o += "\"rx_bytes\":" + std::to_string(rng.next() >> 20) + ",";
    o += "\"tx_packets\":" + std::to_string(rng.below(1u << 30)) + ",";
    o += "\"rx_packets\":" + std::to_string(rng.below(1u << 30)) + ",";
    // A key with a hyphen and a number with a fraction, so the reader sees a floating-point value
    // among the integers.
    o += "\"tx_bytes-r\":" + std::to_string(rng.below(100000)) + ".25,";
    o += "\"satisfaction\":" + std::to_string(rng.below(101)) + ",";
    // A negative integer, here so that signed numbers are read too.
    o += "\"anomalies\":-1,";
    o += "\"blocked\":false,";
    o += "\"fixed_ap_enabled\":false,";
    if (!wired) {
        // i % 40 spreads the wireless clients over 40 access point addresses, with the BSSIDs
        // offset by 7 from those.
        o += "\"ap_mac\":" + q(mac_of(i % 40, false)) + ",";
        o += "\"essid\":\"Home WiFi\",\"bssid\":" + q(mac_of(i % 40 + 7, false)) + ",";
        o +=
            "\"channel\":" + std::to_string(1 + rng.below(165)) + ",\"radio\":\"na\",\"radio_proto\":\"ax\",";
        o += "\"signal\":" + std::to_string(-30 - static_cast<int>(rng.below(60))) + ",";
        o += "\"rssi\":" + std::to_string(rng.below(70)) + ",\"noise\":-95,";
        o += "\"tx_rate\":" + std::to_string(rng.below(1200000)) +
             ",\"rx_rate\":" + std::to_string(rng.below(1200000)) + ",";
        o += "\"wifi_tx_attempts\":" + std::to_string(rng.below(100000)) + ",";
        o += "\"radio_name\":\"wifi1\",\"wlanconf_id\":\"5e8f6c9a2b4d1e001234567a\",";
    } else {
        // Wired clients hang off 8 switch addresses, on ports 1 to 48.
        o += "\"sw_mac\":" + q(mac_of(i % 8 + 100, false)) + ",\"sw_port\":" + std::to_string(1 + i % 48) +
             ",";
        o += "\"wired_rate_mbps\":1000,";
    }
    o += "\"vlan\":" + std::to_string(1 + rng.below(4094)) + ",";
    o += "\"qos_policy_applied\":true,\"_uptime_by_uap\":" + std::to_string(rng.below(100000)) + ",";
    // A nested object holding an array of mixed types and a float. It is the only field with no
    // trailing comma: every field before it must end in one for the object to close cleanly.
    o += "\"fingerprint\":{\"dev_cat\":1,\"dev_family\":4,\"dev_vendor\":47,\"os_name\":[56,\"iOS\"],"
         "\"confidence\":0.85}";
    o += "}";
    return o;
}

std::string legacy_body(std::size_t clients) {
    // A fixed seed, and one generator drawn from by every client in order, so record i depends on
    // all the records before it but the whole body repeats exactly from run to run.
    Rng rng{42};
    std::string body = "{\"meta\":{\"rc\":\"ok\"},\"data\":[";
    for (std::size_t i = 0; i < clients; ++i) {
        if (i) body += ",";
        body += legacy_client(rng, i);
    }
    body += "]}";
    return body;
}

std::string integration_client(Rng& rng, std::uint64_t i) {
    const bool wired = rng.below(4) == 0;
    std::string o = "{";
    o += "\"type\":" + q(wired ? "WIRED" : "WIRELESS") + ",";
    // 100000000000 + i keeps the last group at twelve digits and unique for each i.
    o += "\"id\":" + q("497f6eca-6276-4993-bfeb-" + std::to_string(100000000000 + i)) + ",";
    o += "\"name\":" + q("Client " + std::to_string(i)) + ",";
    // Minutes run 10 to 59, so the timestamp always has two-digit minutes.
    o += "\"connectedAt\":\"2026-12-16T09:" + std::to_string(10 + i % 50) + ":00Z\",";
    o += "\"ipAddress\":" + q("10.0." + std::to_string(i / 250 % 256) + "." + std::to_string(i % 250 + 2)) +
         ",";
    o += "\"access\":{\"type\":\"DEFAULT\"},";
    // The same MAC as station i in the legacy body, but uppercase, so the two lists name each
    // client alike except for letter case.
    o += "\"macAddress\":" + q(mac_of(i, true)) + ",";
    o += "\"uplinkDeviceId\":\"c2692e57-1e51-4519-bb90-c2bdad5882ca\"";
    o += "}";
    return o;
}

std::vector<std::string> integration_pages(std::size_t clients, std::size_t per_page) {
    // A different seed from the legacy body, so the wired flag is drawn separately and a client's
    // type can differ between its two records.
    Rng rng{7};
    std::vector<std::string> pages;
    for (std::size_t offset = 0; offset < clients; offset += per_page) {
        // Every page but the last is full; 10,000 clients at 200 per page give 50 full pages,
        // while 10,050 would leave a last page of 50.
        const std::size_t count = std::min(per_page, clients - offset);
        std::string body = "{\"offset\":" + std::to_string(offset) +
                           ",\"limit\":" + std::to_string(per_page) + ",\"count\":" + std::to_string(count) +
                           ",\"totalCount\":" + std::to_string(clients) + ",\"data\":[";
        for (std::size_t i = 0; i < count; ++i) {
            if (i) body += ",";
            body += integration_client(rng, offset + i);
        }
        body += "]}";
        pages.push_back(std::move(body));
    }
    return pages;
}

// Generated on first call, which comes before the timed loop, so generating the body never counts
// in a measurement.
const std::string& legacy() {
    static const std::string body = legacy_body(10000);
    return body;
}

const std::vector<std::string>& pages() {
    static const std::vector<std::string> p = integration_pages(10000, 200);
    return p;
}

std::size_t total_size(const std::vector<std::string>& bodies) {
    std::size_t n = 0;
    for (const auto& b : bodies) n += b.size();
    return n;
}

void BM_LegacyClients_Records(benchmark::State& state) {
    const std::string& body = legacy();
    for (auto _ : state) {
        auto read = read_document<LegacyResponse<LegacyClient>>(body);
        if (!read || read->data.size() != 10000) state.SkipWithError("legacy body did not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_LegacyClients_Nlohmann(benchmark::State& state) {
    const std::string& body = legacy();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_ClientPages_Records(benchmark::State& state) {
    const auto& bodies = pages();
    for (auto _ : state) {
        // A fresh vector each iteration, with each page's records moved onto its end, so
        // assembling the full list is timed along with reading it.
        std::vector<Client> clients;
        for (const auto& body : bodies) {
            auto page = read_document<PaginatedResponse<Client>>(body);
            if (!page) {
                state.SkipWithError("page did not read");
                break;
            }
            clients.insert(clients.end(), std::make_move_iterator(page->data.begin()),
                           std::make_move_iterator(page->data.end()));
        }
        // This check also fires after a page fails and the loop above breaks.
        if (clients.size() != 10000) state.SkipWithError("pages did not read");
        benchmark::DoNotOptimize(clients);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_size(bodies)));
}

void BM_ClientPages_Nlohmann(benchmark::State& state) {
    const auto& bodies = pages();
    for (auto _ : state) {
        for (const auto& body : bodies) {
            auto doc = nlohmann::json::parse(body);
            benchmark::DoNotOptimize(doc);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_size(bodies)));
}

// Pairing the 10,000 integration clients with the 10,000 stations and building their JSON rows.
void BM_MergeClientRows(benchmark::State& state) {
    // Reading the pages and the stations happens once, before the loop, so only the merge and the
    // row building are timed.
    std::vector<Client> clients;
    for (const auto& body : pages()) {
        auto page = read_document<PaginatedResponse<Client>>(body);
        clients.insert(clients.end(), page->data.begin(), page->data.end());
    }
    const auto stations = read_document<LegacyResponse<LegacyClient>>(legacy())->data;
    for (auto _ : state) {
        auto merged = quarn::commands::merge_clients(clients, stations);
        std::size_t paired = 0;
        for (const auto& m : merged) {
            paired += m.legacy.has_value();
            auto row = merged_client_json(m);
            benchmark::DoNotOptimize(row);
        }
        // Fails the run unless every integration client found a matching station; i matches i in
        // the two bodies, with the MAC differing only in case.
        if (paired != clients.size()) state.SkipWithError("clients did not pair");
    }
    // Counts clients rather than bytes, so this case reports rows per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * clients.size()));
}

}  // namespace

BENCHMARK(BM_LegacyClients_Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyClients_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientPages_Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientPages_Nlohmann)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MergeClientRows)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
