// Whole-process cost of `quarn clients list --json` against the simulated controller serving
// 10,000 clients (50 integration pages and the legacy station list), side by side with one
// curl process fetching the same resources from the same server. Wall time is the benchmark's
// real time; each child's peak resident memory comes from GNU time.
//
// The quarn binary is the one beside this program (or $QUARN_BIN); curl is /usr/bin/curl.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    quarn::bench::measure(state, args, env);
    state.counters["clients"] = static_cast<double>(client_count);
}

std::vector<std::string> quarn_command() {
    return {quarn::bench::quarn_path(), "clients", "list", "--json", "--limit", "100000"};
}

// The same requests as quarn sends, in one curl process (one kept-alive connection): the site
// list, every page of 200 integration clients, the legacy station list.
std::vector<std::string> curl_same_resources(quarn::sim::Sim& sim) {
    std::string site;
    sim.with_fixtures([&](quarn::sim::Fixtures& f) { site = f.site_id; });
    auto urls = quarn::bench::paged_list_urls(sim.url(), site, "clients", client_count);
    urls.push_back(sim.url() + "/proxy/network/api/s/default/stat/sta");
    return quarn::bench::curl_command(sim.options().api_key, urls);
}

void BM_QuarnClientsListJson(benchmark::State& state) {
    auto& sim = server();
    measure(state, quarn_command(), quarn::bench::quarn_env(sim.url(), sim.options().api_key));
}

void BM_CurlSameResources(benchmark::State& state) { measure(state, curl_same_resources(server()), {}); }

// curl and quarn one after the other in every iteration, so a busy machine slows both alike;
// the counters give each one's mean wall time, their ratio and each one's peak memory.
void BM_QuarnBesideCurl(benchmark::State& state) {
    auto& sim = server();
    const auto curl = curl_same_resources(sim);
    const auto quarn = quarn_command();
    const auto env = quarn::bench::quarn_env(sim.url(), sim.options().api_key);
    double curl_seconds = 0;
    double quarn_seconds = 0;
    long curl_peak = 0;
    long quarn_peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const quarn::bench::Child c = quarn::bench::run_measured(curl);
        const auto middle = std::chrono::steady_clock::now();
        const quarn::bench::Child q = quarn::bench::run_measured(quarn, env);
        const auto end = std::chrono::steady_clock::now();
        if (!c.ok || !q.ok) {
            state.SkipWithError("a program failed");
            return;
        }
        curl_seconds += std::chrono::duration<double>(middle - start).count();
        quarn_seconds += std::chrono::duration<double>(end - middle).count();
        curl_peak = std::max(curl_peak, c.peak_rss_kb);
        quarn_peak = std::max(quarn_peak, q.peak_rss_kb);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["curl_ms"] = curl_seconds * 1000 / n;
    state.counters["quarn_ms"] = quarn_seconds * 1000 / n;
    state.counters["quarn_per_curl"] = quarn_seconds / curl_seconds;
    state.counters["curl_peak_MB"] = static_cast<double>(curl_peak) / 1024.0;
    state.counters["quarn_peak_MB"] = static_cast<double>(quarn_peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_CurlSameResources)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnClientsListJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnBesideCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

BENCHMARK_MAIN();
