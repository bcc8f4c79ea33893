// `quarn schema` through the real binary: the same bytes whatever the output options and
// whether standard output is a pipe or a terminal, exit 0, with no configuration at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace quarn {
namespace {

struct RunResult {
    std::string out;
    std::string err;
    int exit_code = -1;
    bool stdout_terminal = false;  // what the program's standard output was
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // end of pipe, or EIO once the terminal's last writer has gone
        }
    }
    return text;
}

// An environment with no configuration: HOME and XDG_CONFIG_HOME point at an empty folder and
// no QUARN_ variable is inherited.
std::vector<std::string> clean_environment(const std::filesystem::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.starts_with("QUARN_") || entry.starts_with("HOME=") ||
            entry.starts_with("XDG_CONFIG_HOME=")) {
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    return env;
}

// Runs quarn with stdout on a pipe, or on a pseudo-terminal in raw mode (so its bytes arrive
// unchanged); stderr always on a pipe, stdin from /dev/null.
enum class Stdout { Pipe, Terminal, ClosedPipe };

RunResult run_quarn(const std::filesystem::path& home, const std::vector<std::string>& args,
                    Stdout stdout_kind) {
    std::vector<std::string> env_text = clean_environment(home);

    int out_read = -1, out_write = -1;
    if (stdout_kind == Stdout::Terminal) {
        if (::openpty(&out_read, &out_write, nullptr, nullptr, nullptr) != 0) return {};
        termios mode{};
        ::tcgetattr(out_write, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(out_write, TCSANOW, &mode);
    } else {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return {};
        out_read = fds[0];
        out_write = fds[1];
        if (stdout_kind == Stdout::ClosedPipe) {
            // Nobody will ever read: every write fails with EPIPE.
            ::close(out_read);
            out_read = -1;
        }
    }
    int err_fds[2];
    if (::pipe2(err_fds, O_CLOEXEC) != 0) return {};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_write, 1);
    posix_spawn_file_actions_adddup2(&actions, err_fds[1], 2);
    if (out_read >= 0) posix_spawn_file_actions_addclose(&actions, out_read);

    std::vector<std::string> argv_text{QUARN_BIN};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    int spawned = posix_spawn(&pid, QUARN_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    const bool stdout_terminal = ::isatty(out_write) == 1;
    ::close(out_write);
    ::close(err_fds[1]);
    RunResult result;
    result.stdout_terminal = stdout_terminal;
    if (spawned == 0) {
        // Our programs write far less than a pipe holds on stderr, so read stdout first.
        if (out_read >= 0) result.out = read_all(out_read);
        result.err = read_all(err_fds[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (out_read >= 0) ::close(out_read);
    ::close(err_fds[0]);
    return result;
}

// Each test runs quarn with an empty home of its own: no configuration file anywhere.
class SchemaCommand : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("quarn-schema-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    RunResult run(const std::vector<std::string>& args, Stdout kind = Stdout::Pipe) {
        return run_quarn(home_, args, kind);
    }

    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
};

TEST_F(SchemaCommand, SameDocumentInEveryOutputModeOnPipeAndTerminal) {
    const RunResult reference = run({"schema"});
    ASSERT_EQ(reference.exit_code, 0) << reference.err;
    EXPECT_EQ(reference.err, "");
    ASSERT_FALSE(reference.out.empty());
    EXPECT_EQ(reference.out.back(), '\n');
    auto doc = nlohmann::json::parse(reference.out);
    EXPECT_EQ(doc.at("commands").size(), 36u);
    // Pretty form: two-space indentation, one key a line.
    EXPECT_TRUE(reference.out.starts_with("{\n  \"clispec\": \"0.3\",\n")) << reference.out.substr(0, 80);

    const std::vector<std::vector<std::string>> variants{
        {"schema"},
        {"--json", "schema"},
        {"schema", "--json"},
        {"-o", "text", "schema"},
        {"schema", "-o", "json"},
        {"--output", "auto", "schema"},
        {"--quiet", "schema"},
        {"schema", "--quiet", "--yes", "-o", "text"},
    };
    for (bool terminal : {false, true}) {
        for (const auto& args : variants) {
            std::string label = terminal ? "terminal:" : "pipe:";
            for (const auto& a : args) label += " " + a;
            RunResult r = run(args, terminal ? Stdout::Terminal : Stdout::Pipe);
            EXPECT_EQ(r.stdout_terminal, terminal) << label;
            EXPECT_EQ(r.exit_code, 0) << label << "\n" << r.err;
            EXPECT_EQ(r.err, "") << label;
            EXPECT_TRUE(r.out == reference.out) << label << ": output differs";
        }
    }
}

TEST_F(SchemaCommand, NeedsNoConfigurationEvenABrokenOne) {
    const RunResult reference = run({"schema"});
    std::filesystem::create_directories(home() / "config" / "quarn");
    std::ofstream(home() / "config" / "quarn" / "config.toml") << "host = [unterminated\n";
    RunResult r = run({"--profile", "missing", "schema"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == reference.out);
}

TEST_F(SchemaCommand, ClosedStandardOutputIsAGeneralError) {
    RunResult r = run({"schema"}, Stdout::ClosedPipe);
    EXPECT_EQ(r.exit_code, 1);
    auto error = nlohmann::json::parse(r.err);
    EXPECT_EQ(error.at("error").at("kind"), "general_error");
}

TEST_F(SchemaCommand, TakesNoArguments) {
    RunResult r = run({"schema", "extra"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace quarn
