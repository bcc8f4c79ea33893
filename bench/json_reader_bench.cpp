// Reading a large controller body: our strict reader (skipping, reading records, building a
// nlohmann value) against nlohmann::json::parse of the same bytes. Reported as bytes per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "api/types/envelopes.hpp"

namespace {

using namespace quarn::api;

// A legacy device list much like a controller's: nested objects, port tables, texts, numbers.
const std::string& device_list_body() {
    // Built once, on first call, outside every timed loop; all five benchmarks read these exact
    // bytes, so their rates compare directly.
    static const std::string body = [] {
        std::string s = R"({"meta":{"rc":"ok"},"data":[)";
        std::uint64_t seed = 12345;
        // A fixed-seed linear congruential step that returns the high bits, so the body is
        // identical on every run and every machine.
        auto next = [&] {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return seed >> 33;
        };
        for (int d = 0; d < 400; ++d) {
            if (d) s += ',';
            // Every record mixes strings, integers, booleans and nested objects, so no single kind
            // of token dominates the reading cost.
            s += R"({"_id":"5f2b)" + std::to_string(next()) + R"(","id":"site-)" + std::to_string(d) +
                 R"(","mac":"06:5a:40:)" + std::to_string(next() % 90 + 10) +
                 R"(:aa:bb","name":"Switch \u00e9tage )" + std::to_string(d) +
                 R"(","model":"QSW-24-PoE","version":"6.5.59.14777","state":1,)" + R"("uptime":)" +
                 std::to_string(next()) + R"(,"upgradable":false,"adopted":true,)" +
                 R"("system-stats":{"cpu":"12.5","mem":"41.3","uptime":")" + std::to_string(next()) +
                 R"("},)" + R"("port_table":[)";
            // 26 ports per device, each with its own nested mac_table array and last_connection
            // object, across 400 devices (10,400 port objects). Most of the body's bytes and depth
            // come from these.
            for (int p = 0; p < 26; ++p) {
                if (p) s += ',';
                s += R"({"port_idx":)" + std::to_string(p + 1) + R"(,"name":"Port )" + std::to_string(p + 1) +
                     R"(","media":"GE","up":true,"speed":1000,"full_duplex":true,"poe_enable":false,)" +
                     R"("poe_power":"2.45","port_poe":true,"poe_mode":"auto","tx_bytes":)" +
                     std::to_string(next()) + R"(,"rx_bytes":)" + std::to_string(next()) +
                     R"(,"tx_errors":0,"rx_errors":0,)" +
                     R"("satisfaction":98.5,"stp_state":"forwarding","mac_table":[{"age":)" +
                     std::to_string(next() % 300) +
                     R"(,"mac":"aa:bb:cc:dd:ee:ff","static":false,"uptime":12345,"vlan":1}],)" +
                     R"("last_connection":{"mac":"aa:bb:cc:dd:ee:01","last_seen":1700000000}})";
            }
            // Closes port_table and then the device object; the outer "]}" after the loop closes
            // data and the top-level object.
            s += "]}";
        }
        s += "]}";
        return s;
    }();
    return body;
}

void BM_OurReaderSkip(benchmark::State& state) {
    const std::string& body = device_list_body();
    for (auto _ : state) {
        // Walks the whole document without building anything; ok holds only if both steps succeed,
        // and && skips finish when skip_value fails.
        JsonReader r(body);
        bool ok = r.skip_value() && r.finish();
        benchmark::DoNotOptimize(ok);
    }
    // Iterations times body size lets the library report bytes per second, the unit shared by
    // every case in this file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_OurReaderSkip);

void BM_OurReaderRecords(benchmark::State& state) {
    const std::string& body = device_list_body();
    for (auto _ : state) {
        // Reads the device body through the Site record type, so this measures the strict reader
        // turning the envelope and its records into typed values.
        auto r = read_document<LegacyResponse<Site>>(body);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_OurReaderRecords);

void BM_OurReaderToNlohmann(benchmark::State& state) {
    const std::string& body = device_list_body();
    for (auto _ : state) {
        // The same reader producing a generic nlohmann value, set directly beside
        // nlohmann::json::parse below.
        auto r = read_document<nlohmann::json>(body);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_OurReaderToNlohmann);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& body = device_list_body();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(body);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_NlohmannParse);

void BM_NlohmannAccept(benchmark::State& state) {
    const std::string& body = device_list_body();
    for (auto _ : state) {
        // accept only validates the syntax and builds no value, which makes it the counterpart of
        // the skip case above.
        bool ok = nlohmann::json::accept(body);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_NlohmannAccept);

}  // namespace

BENCHMARK_MAIN();
