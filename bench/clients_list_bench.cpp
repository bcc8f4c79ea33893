// Whole-process cost of `quarn clients list --json` against the simulated controller serving
// 10,000 clients (50 integration pages and the legacy station list), side by side with one
// curl process fetching the same resources from the same server. Wall time is the benchmark's
// real time; each child's peak resident memory comes from GNU time.
//
// The quarn binary is the one beside this program (or $QUARN_BIN); curl is /usr/bin/curl.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "process_compare.hpp"
#include "sim/sim.hpp"

namespace {

constexpr std::size_t client_count = 10'000;

quarn::sim::Sim& server() {
    static auto sim = [] {
        quarn::sim::SimOptions options;
        options.sizes.clients = client_count;
        return std::make_unique<quarn::sim::Sim>(options);
    }();
    return *sim;
}

void measure(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    long peak = 0;
    for (auto _ : state) {
        const quarn::bench::Child child = quarn::bench::run_measured(args, env);
        if (!child.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        peak = std::max(peak, child.peak_rss_kb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["clients"] = static_cast<double>(client_count);
}

void BM_QuarnClientsListJson(benchmark::State& state) {
    auto& sim = server();
    measure(state, {quarn::bench::quarn_path(), "clients", "list", "--json", "--limit", "100000"},
            quarn::bench::quarn_env(sim.url(), sim.options().api_key));
}

// The same requests as quarn sends, in one curl process (one kept-alive connection): the site
// list, every page of 200 integration clients, the legacy station list.
void BM_CurlSameResources(benchmark::State& state) {
    auto& sim = server();
    std::string site;
    sim.with_fixtures([&](quarn::sim::Fixtures& f) { site = f.site_id; });
    auto urls = quarn::bench::paged_list_urls(sim.url(), site, "clients", client_count);
    urls.push_back(sim.url() + "/proxy/network/api/s/default/stat/sta");
    measure(state, quarn::bench::curl_command(sim.options().api_key, urls), {});
}

}  // namespace

BENCHMARK(BM_CurlSameResources)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnClientsListJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
