// Whole-process cost of the big lists beside the transfer floor: each case runs quarn and one
// curl process fetching the same URLs (on one kept-alive connection) from the same simulated
// controller, in paired rounds whose order alternates, and prints the medians: wall time, CPU
// time (user + system), their quarn/curl ratios, and peak resident memory (ru_maxrss).
//
// The URLs curl fetches are the ones quarn requested in a warm-up run, read from the
// simulator's request log. Absolute times drift with the machine's load (printed from
// /proc/loadavg before and after); the ratios hold.
//
// Usage: beside_curl_bench [--rounds N]   (N paired rounds per case; the 50k case runs N/2)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "process_compare.hpp"
#include "sim/sim.hpp"

namespace {

using quarn::bench::Child;
using quarn::bench::Launcher;

struct Case {
    std::string label;
    quarn::sim::Sim* sim = nullptr;       // none: no server (the version case)
    std::vector<std::string> quarn_args;  // after the quarn binary
    std::vector<std::string> curl_args;   // the whole curl command when there is no server
    int rounds = 0;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string loadavg() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// The URLs quarn requested for `args`, from a warm-up run; empty when the run failed.
std::vector<std::string> requested_urls(const Launcher& launcher, quarn::sim::Sim& sim,
                                        const std::vector<std::string>& quarn,
                                        const std::vector<std::string>& env) {
    sim.clear_requests();
    if (!launcher.run(quarn, env).ok) return {};
    std::vector<std::string> urls;
    for (const auto& request : sim.requests()) {
        if (request.method != "GET") return {};
        urls.push_back(sim.url() + request.target);
    }
    return urls;
}

bool run_case(const Launcher& launcher, const Case& c) {
    std::vector<std::string> quarn{quarn::bench::quarn_path()};
    quarn.insert(quarn.end(), c.quarn_args.begin(), c.quarn_args.end());
    std::vector<std::string> env = quarn::bench::plain_env();
    std::vector<std::string> curl = c.curl_args;
    std::size_t requests = 0;
    if (c.sim != nullptr) {
        env = quarn::bench::quarn_env(c.sim->url(), c.sim->options().api_key);
        const auto urls = requested_urls(launcher, *c.sim, quarn, env);
        if (urls.empty()) {
            std::fprintf(stderr, "%s: the warm-up run of quarn failed\n", c.label.c_str());
            return false;
        }
        requests = urls.size();
        curl = quarn::bench::curl_command(c.sim->options().api_key, urls);
    }

    std::vector<double> q_wall, c_wall, q_cpu, c_cpu, wall_ratio, cpu_ratio, q_rss, c_rss;
    for (int round = 0; round < c.rounds; ++round) {
        Child q;
        Child k;
        if (round % 2 == 0) {
            k = launcher.run(curl, quarn::bench::plain_env());
            q = launcher.run(quarn, env);
        } else {
            q = launcher.run(quarn, env);
            k = launcher.run(curl, quarn::bench::plain_env());
        }
        if (!q.ok || !k.ok) {
            std::fprintf(stderr, "%s: %s failed\n", c.label.c_str(), q.ok ? "curl" : "quarn");
            return false;
        }
        q_wall.push_back(q.wall_ms);
        c_wall.push_back(k.wall_ms);
        q_cpu.push_back(q.cpu_ms);
        c_cpu.push_back(k.cpu_ms);
        wall_ratio.push_back(q.wall_ms / k.wall_ms);
        // CPU times come in clock ticks; a run too short to register one counts as one tick.
        cpu_ratio.push_back(std::max(q.cpu_ms, 1.0) / std::max(k.cpu_ms, 1.0));
        q_rss.push_back(static_cast<double>(q.peak_rss_kb) / 1024.0);
        c_rss.push_back(static_cast<double>(k.peak_rss_kb) / 1024.0);
    }
    std::printf("%-34s %4zu %9.1f %9.1f %6.2fx %9.1f %9.1f %6.2fx %9.1f %9.1f\n", c.label.c_str(), requests,
                median(q_wall), median(c_wall), median(wall_ratio), median(q_cpu), median(c_cpu),
                median(cpu_ratio), *std::max_element(q_rss.begin(), q_rss.end()),
                *std::max_element(c_rss.begin(), c_rss.end()));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Launcher launcher;
    if (!launcher.start()) {
        std::perror("beside_curl_bench: launcher");
        return 1;
    }
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }

    // 10,000 clients and 2,000 devices (about 13,300 switch and gateway ports) on one server,
    // 50,000 clients on another.
    quarn::sim::SimOptions mid_options;
    mid_options.sizes.clients = 10'000;
    mid_options.sizes.devices = 2'000;
    auto mid = std::make_unique<quarn::sim::Sim>(mid_options);
    quarn::sim::SimOptions large_options;
    large_options.sizes.clients = 50'000;
    auto large = std::make_unique<quarn::sim::Sim>(large_options);

    const std::vector<Case> cases{
        {"clients list --json, 10k clients",
         mid.get(),
         {"clients", "list", "--json", "--limit", "100000"},
         {},
         rounds},
        {"clients list -o text, 10k clients",
         mid.get(),
         {"clients", "list", "-o", "text", "--limit", "100000"},
         {},
         rounds},
        {"devices list --json, 2k devices",
         mid.get(),
         {"devices", "list", "--json", "--limit", "100000"},
         {},
         rounds},
        {"ports list --json, 13.3k ports",
         mid.get(),
         {"ports", "list", "--json", "--limit", "1000000"},
         {},
         rounds},
        {"clients list --json, 50k clients",
         large.get(),
         {"clients", "list", "--json", "--limit", "1000000"},
         {},
         std::max(1, rounds / 2)},
        {"quarn --version, curl --version",
         nullptr,
         {"--version"},
         {"/usr/bin/curl", "--version"},
         rounds * 2},
    };

    std::printf("load before: %s   (%d paired rounds, medians; RSS: the largest)\n", loadavg().c_str(),
                rounds);
    std::printf("%-34s %4s %9s %9s %7s %9s %9s %7s %9s %9s\n", "case", "reqs", "quarn ms", "curl ms", "wall",
                "quarn cpu", "curl cpu", "cpu", "quarn MiB", "curl MiB");
    bool ok = true;
    for (const auto& c : cases) ok = run_case(launcher, c) && ok;
    std::printf("load after:  %s\n", loadavg().c_str());
    return ok ? 0 : 1;
}
