// What the whole-process benchmarks share: a small launcher process that runs a program
// (quarn or curl) as its child with the output discarded and reports the child's wall time,
// CPU time and peak resident memory, and the environment of a measured quarn run.
//
// The launcher is forked before the benchmark grows (simulated controllers hold large
// fixtures): a child forked from a large process would carry its parent's memory high-water
// mark into ru_maxrss.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::bench {

struct Child {
    bool ok = false;       // exited with status 0
    double wall_ms = 0;    // from fork to reaping
    double cpu_ms = 0;     // user + system time of the child
    long peak_rss_kb = 0;  // ru_maxrss of the child
};

namespace detail {

inline bool write_all(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

inline bool read_all(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

inline bool write_strings(int fd, const std::vector<std::string>& strings) {
    const std::uint64_t count = strings.size();
    if (!write_all(fd, &count, sizeof count)) return false;
    for (const auto& s : strings) {
        const std::uint64_t size = s.size();
        if (!write_all(fd, &size, sizeof size) || !write_all(fd, s.data(), s.size())) return false;
    }
    return true;
}

inline std::optional<std::vector<std::string>> read_strings(int fd) {
    std::uint64_t count = 0;
    if (!read_all(fd, &count, sizeof count)) return std::nullopt;
    std::vector<std::string> strings(count);
    for (auto& s : strings) {
        std::uint64_t size = 0;
        if (!read_all(fd, &size, sizeof size)) return std::nullopt;
        s.resize(size);
        if (!read_all(fd, s.data(), size)) return std::nullopt;
    }
    return strings;
}

inline double ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs one program with stdout and stderr on /dev/null; called in the launcher only.
inline Child spawn_and_wait(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
    const auto end = std::chrono::steady_clock::now();
    Child child;
    child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    child.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    child.peak_rss_kb = usage.ru_maxrss;
    return child;
}

}  // namespace detail

// The launcher: start() forks it (call it first thing in main), run() hands it one program.
class Launcher {
  public:
    bool start() {
        int to_child[2];
        int from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(to_child[1]);
            close(from_child[0]);
            serve(to_child[0], from_child[1]);
            _exit(0);
        }
        close(to_child[0]);
        close(from_child[1]);
        to_ = to_child[1];
        from_ = from_child[0];
        return true;
    }

    ~Launcher() {
        if (pid_ <= 0) return;
        close(to_);
        close(from_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }

    Child run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
        Child child;
        if (!detail::write_strings(to_, args) || !detail::write_strings(to_, env) ||
            !detail::read_all(from_, &child, sizeof child))
            return {};
        return child;
    }

  private:
    static void serve(int in, int out) {
        for (;;) {
            auto args = detail::read_strings(in);
            if (!args) return;
            auto env = detail::read_strings(in);
            if (!env) return;
            const Child child = detail::spawn_and_wait(*args, *env);
            if (!detail::write_all(out, &child, sizeof child)) return;
        }
    }

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

// The quarn binary beside this program, or $QUARN_BIN.
inline std::string quarn_path() {
    if (const char* bin = std::getenv("QUARN_BIN")) return bin;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quarn").string();
}

// This process's environment without the variables quarn reads for its configuration.
inline std::vector<std::string> plain_env() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        if (entry.starts_with("QUARN_") || entry.starts_with("XDG_CONFIG_HOME=") ||
            entry.starts_with("HOME=") || entry.starts_with("NO_COLOR=") || entry.starts_with("COLUMNS="))
            continue;
        env.emplace_back(entry);
    }
    return env;
}

// The environment of a measured quarn run: the simulator's address and key, no configuration.
inline std::vector<std::string> quarn_env(const std::string& url, const std::string& api_key) {
    std::vector<std::string> env = plain_env();
    for (std::string v : {"QUARN_HOST=" + url, "QUARN_API_KEY=" + api_key, std::string("QUARN_PROFILE="),
                          std::string("XDG_CONFIG_HOME=/nonexistent"), std::string("HOME=/nonexistent")})
        env.push_back(std::move(v));
    return env;
}

// One curl process (one kept-alive connection) fetching the URLs with the API key.
inline std::vector<std::string> curl_command(const std::string& api_key,
                                             const std::vector<std::string>& urls) {
    std::vector<std::string> args{"/usr/bin/curl", "--silent", "--fail", "--header", "X-API-KEY: " + api_key};
    args.insert(args.end(), urls.begin(), urls.end());
    return args;
}

}  // namespace quarn::bench
