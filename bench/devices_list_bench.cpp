// Whole-process cost of `quarn devices list --json` against the simulated controller serving
// 2,000 devices (ten integration pages), side by side with one curl process fetching the same
// resources from the same server. Wall time is the benchmark's real time; peak resident memory
// of each child comes from GNU time. Targets: within 1.5x of curl, under 64 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "process_compare.hpp"
#include "sim/sim.hpp"

namespace {

constexpr std::size_t device_count = 2'000;

quarn::sim::Sim& server() {
    static auto sim = [] {
        quarn::sim::SimOptions options;
        options.sizes.devices = device_count;
        options.sizes.clients = 40;
        return std::make_unique<quarn::sim::Sim>(options);
    }();
    return *sim;
}

void measure(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    quarn::bench::measure(state, args, env);
    state.counters["devices"] = static_cast<double>(device_count);
}

// As a script would run it: the default page of 100 devices, all 2,000 fetched.
void BM_QuarnDevicesListJson(benchmark::State& state) {
    auto& sim = server();
    measure(state, {quarn::bench::quarn_path(), "devices", "list", "--json"},
            quarn::bench::quarn_env(sim.url(), sim.options().api_key));
}

// Every device printed, so quarn writes as much as curl downloads.
void BM_QuarnDevicesListJsonAll(benchmark::State& state) {
    auto& sim = server();
    measure(state, {quarn::bench::quarn_path(), "devices", "list", "--json", "--limit", "2000"},
            quarn::bench::quarn_env(sim.url(), sim.options().api_key));
}

void BM_CurlSameResources(benchmark::State& state) {
    auto& sim = server();
    std::string site;
    sim.with_fixtures([&](quarn::sim::Fixtures& f) { site = f.site_id; });
    measure(state,
            quarn::bench::curl_command(sim.options().api_key,
                                       quarn::bench::paged_list_urls(sim.url(), site, "devices", device_count)),
            {});
}

}  // namespace

BENCHMARK(BM_CurlSameResources)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnDevicesListJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnDevicesListJsonAll)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
