// The API client against the simulated controller on loopback: one small request on a
// reused connection, a paged integration list of 10,000 clients (50 pages), and the legacy
// station list of 10,000 records in one answer.
#include <benchmark/benchmark.h>

#include "api/client/legacy_calls.hpp"
#include "api/client/paging.hpp"
#include "api/types/client_records.hpp"
#include "sim/sim.hpp"

namespace {

using namespace quarn;

// Built once, on first call, and shared by the two list benchmarks, so the 10,000-client fixtures
// are never rebuilt or timed; the lambda is invoked immediately because the Sim takes its options
// at construction.
sim::Sim& big_sim() {
    static sim::Sim sim([] {
        sim::SimOptions options;
        options.sizes.clients = 10'000;
        options.sizes.devices = 2'000;
        return options;
    }());
    return sim;
}

// Each benchmark calls this once before its loop, so all iterations share one client and its
// connection.
ApiClient client_for(const sim::Sim& sim) {
    return *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
}

void BM_SmallRequestKeepAlive(benchmark::State& state) {
    // A Sim with default options is enough here: the benchmark measures request overhead, not the
    // size of the body.
    sim::Sim sim;
    auto client = client_for(sim);
    for (auto _ : state) {
        auto health = get_health(client);
        if (!health) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(health);
    }
}
BENCHMARK(BM_SmallRequestKeepAlive)->Unit(benchmark::kMicrosecond);

void BM_PagedClients10k(benchmark::State& state) {
    auto client = client_for(big_sim());
    for (auto _ : state) {
        auto clients = list_clients(client);
        // Only a complete merge of all pages gives exactly 10,000 records; a short or failed list
        // marks the run as failed instead of timing a partial read.
        if (!clients || clients->size() != 10'000) state.SkipWithError("list failed");
        benchmark::DoNotOptimize(clients);
    }
}
BENCHMARK(BM_PagedClients10k)->Unit(benchmark::kMillisecond);

void BM_LegacyStations10k(benchmark::State& state) {
    auto client = client_for(big_sim());
    for (auto _ : state) {
        // The same 10,000 records as the paged case, but arriving in a single body, so the two
        // timings compare paging against one large answer.
        auto stations = legacy_get<api::LegacyClient>(client, "/stat/sta");
        if (!stations || stations->size() != 10'000) state.SkipWithError("list failed");
        benchmark::DoNotOptimize(stations);
    }
}
BENCHMARK(BM_LegacyStations10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
