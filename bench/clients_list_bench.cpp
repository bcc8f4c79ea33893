// Whole-process cost of `quarn clients list --json` against the simulated controller serving
// 10,000 clients (50 integration pages and the legacy station list), side by side with one
// curl process fetching the same resources from the same server. Wall time is the benchmark's
// real time; each child's peak resident memory comes from wait4.
//
// The quarn binary is the one beside this program (or $QUARN_BIN); curl is /usr/bin/curl.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sim/sim.hpp"

namespace {

constexpr std::size_t client_count = 10'000;

struct Child {
    bool ok = false;
    long peak_rss_kb = 0;
};

// Runs the program with standard output and error sent to /dev/null and waits for it. The
// program is started by /usr/bin/time, which reports its peak resident memory: a child forked
// straight from this process would inherit the simulator's memory high-water mark.
Child run(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    static const std::string rss_file = [] {
        char path[] = "/tmp/quarn-bench-rss-XXXXXX";
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
        return std::string(path);
    }();
    std::vector<std::string> command{"/usr/bin/time", "--format=%M", "--output=" + rss_file};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return {};
    Child child{WIFEXITED(status) && WEXITSTATUS(status) == 0, 0};
    std::ifstream in(rss_file);
    in >> child.peak_rss_kb;
    return child;
}

std::string quarn_path() {
    if (const char* bin = std::getenv("QUARN_BIN")) return bin;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quarn").string();
}

quarn::sim::Sim& server() {
    static auto sim = [] {
        quarn::sim::SimOptions options;
        options.sizes.clients = client_count;
        return std::make_unique<quarn::sim::Sim>(options);
    }();
    return *sim;
}

void report(benchmark::State& state, long peak_rss_kb) {
    state.counters["peak_rss_MB"] = static_cast<double>(peak_rss_kb) / 1024.0;
    state.counters["clients"] = static_cast<double>(client_count);
}

std::vector<std::string> quarn_args() { return {quarn_path(), "clients", "list", "--json", "--limit", "100000"}; }

std::vector<std::string> quarn_env(quarn::sim::Sim& sim) {
    return {"QUARN_HOST=" + sim.url(), "QUARN_API_KEY=" + sim.options().api_key, "QUARN_PROFILE=",
            "XDG_CONFIG_HOME=/nonexistent"};
}

// The same requests as quarn sends, in one curl process (one kept-alive connection): the site
// list, every page of 200 integration clients, the legacy station list.
std::vector<std::string> curl_args(quarn::sim::Sim& sim) {
    std::string site;
    sim.with_fixtures([&](quarn::sim::Fixtures& f) { site = f.site_id; });
    std::vector<std::string> args{"/usr/bin/curl", "--silent", "--fail", "--header", "X-API-KEY: " + sim.options().api_key};
    args.push_back(sim.url() + "/proxy/network/integration/v1/sites");
    for (std::size_t offset = 0; offset < client_count; offset += 200)
        args.push_back(sim.url() + "/proxy/network/integration/v1/sites/" + site +
                       "/clients?offset=" + std::to_string(offset) + "&limit=200");
    args.push_back(sim.url() + "/proxy/network/api/s/default/stat/sta");
    return args;
}

// curl and quarn one after the other in every iteration, so a busy machine slows both alike;
// the counters give each one's mean wall time, their ratio and each one's peak memory.
void BM_QuarnBesideCurl(benchmark::State& state) {
    auto& sim = server();
    const auto curl = curl_args(sim);
    const auto quarn = quarn_args();
    const auto env = quarn_env(sim);
    double curl_seconds = 0;
    double quarn_seconds = 0;
    long curl_peak = 0;
    long quarn_peak = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Child c = run(curl, {});
        auto middle = std::chrono::steady_clock::now();
        Child q = run(quarn, env);
        auto end = std::chrono::steady_clock::now();
        if (!c.ok || !q.ok) {
            state.SkipWithError("a child failed");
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

// Each program alone, one run after the other.
void measure_alone(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    long peak = 0;
    for (auto _ : state) {
        Child child = run(args, env);
        if (!child.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        peak = std::max(peak, child.peak_rss_kb);
    }
    report(state, peak);
}

void BM_QuarnClientsListJson(benchmark::State& state) { measure_alone(state, quarn_args(), quarn_env(server())); }
void BM_CurlSameResources(benchmark::State& state) { measure_alone(state, curl_args(server()), {}); }

}  // namespace

BENCHMARK(BM_CurlSameResources)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnClientsListJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuarnBesideCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

BENCHMARK_MAIN();
