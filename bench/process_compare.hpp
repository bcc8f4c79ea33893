// What the whole-process benchmarks share: run a program (quarn or curl) as a child with its
// output discarded, measuring its peak resident memory, and build the list of URLs that
// quarn requests for a paged integration list, so curl can fetch the same resources.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quarn::bench {

struct Child {
    bool ok = false;
    long peak_rss_kb = 0;
};

// Runs the program with standard output and error sent to /dev/null and waits for it. The
// program is started by /usr/bin/time, which reports its peak resident memory: a child forked
// straight from the benchmark would inherit the simulator's memory high-water mark.
inline Child run_measured(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {}) {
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
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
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

// Runs the program once per iteration; the counter peak_rss_MB is its largest peak resident
// memory. A failed run ends the benchmark with an error.
inline void measure(benchmark::State& state, const std::vector<std::string>& args,
                    const std::vector<std::string>& env) {
    long peak = 0;
    for (auto _ : state) {
        const Child child = run_measured(args, env);
        if (!child.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        peak = std::max(peak, child.peak_rss_kb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

// The quarn binary beside this program, or $QUARN_BIN.
inline std::string quarn_path() {
    if (const char* bin = std::getenv("QUARN_BIN")) return bin;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quarn").string();
}

// The environment of a measured quarn run: the simulator's address and key, no configuration.
inline std::vector<std::string> quarn_env(const std::string& url, const std::string& api_key) {
    return {"QUARN_HOST=" + url, "QUARN_API_KEY=" + api_key, "QUARN_PROFILE=", "XDG_CONFIG_HOME=/nonexistent",
            "HOME=/nonexistent"};
}

// What quarn requests for an integration list of `count` items: the site list, then every page
// of 200 items.
inline std::vector<std::string> paged_list_urls(const std::string& url, const std::string& site,
                                                const std::string& resource, std::size_t count) {
    const std::string integration = url + "/proxy/network/integration/v1/sites";
    std::vector<std::string> urls{integration};
    std::size_t offset = 0;
    do {
        urls.push_back(integration + "/" + site + "/" + resource + "?offset=" + std::to_string(offset) + "&limit=200");
        offset += 200;
    } while (offset < count);
    return urls;
}

// One curl process (one kept-alive connection) fetching the URLs with the API key.
inline std::vector<std::string> curl_command(const std::string& api_key, const std::vector<std::string>& urls) {
    std::vector<std::string> args{"/usr/bin/curl", "--silent", "--fail", "--header", "X-API-KEY: " + api_key};
    args.insert(args.end(), urls.begin(), urls.end());
    return args;
}

}  // namespace quarn::bench
