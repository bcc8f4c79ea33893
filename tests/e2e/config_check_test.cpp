// `quarn config check` run as the real program against the simulated controller: the report
// and exit code for a good key, a bad key, an unreachable host, and a self-signed certificate
// trusted (or not) through the profile.
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quarn {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::ProcessResult;
using quarn::testing::run_quarn;
using quarn::testing::TempFolder;

// Route of the health request: the tests fault it to force failures, find the recorded requests
// under it, and expect it joined to the host URL in the unreachable host's error.
const std::string health_path = "/proxy/network/api/s/default/stat/health";

// Three subsystems cover every mark in the report: "ok" gets ✔, "error" gets ⚠, and the vpn entry
// has no status, so it is reported as "unknown" with ⚠. Hostname and version become "Controller:
// quarn-sim v9.0.114".
void small_controller(sim::Sim& sim) {
    sim.with_fixtures([](sim::Fixtures& f) {
        f.health = sim::Json::array({sim::Json{{"subsystem", "wlan"}, {"status", "ok"}},
                                     sim::Json{{"subsystem", "wan"}, {"status", "error"}},
                                     sim::Json{{"subsystem", "vpn"}}});
        f.sysinfo = sim::Json::array({sim::Json{{"hostname", "quarn-sim"}, {"version", "9.0.114"}}});
    });
}

// A loopback port that was free a moment ago: bound, then closed, so nothing listens there.
int free_port() {
    // Returns -1 if no socket can be made; the caller asserts the port is positive.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The address is zero-initialised, so sin_port is 0 and bind lets the kernel choose a free
    // port, which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Options are global flags placed before "config check", so {"--json"} runs "quarn --json config
// check". Host and key reach the program only through the environment. The vector is taken by
// value, so the caller's list is not changed.
ProcessResult check(const TempFolder& home, const std::string& host, const std::string& key,
                    std::vector<std::string> options = {}) {
    options.insert(options.end(), {"config", "check"});
    return run_quarn(options, home.path(), {.env = {{"QUARN_HOST", host}, {"QUARN_API_KEY", key}}});
}

// The report is always written to standard error and standard output stays empty, so --json,
// --quiet and -o text all leave the check's output unchanged.
TEST(ConfigCheckProgram, GoodKeyReportsTheControllerInEveryOutputMode) {
    sim::Sim sim;
    small_controller(sim);
    TempFolder home;
    const std::string report =
        "Checking connectivity...\n\n"
        "  \u2714 Connected to controller\n"
        "  \u2714 wlan subsystem: ok\n"
        "  \u26a0 wan subsystem: error\n"
        "  \u26a0 vpn subsystem: unknown\n"
        "\n  Controller: quarn-sim v9.0.114\n"
        "\nConfiguration is valid.\n";
    for (const auto& options :
         std::vector<std::vector<std::string>>{{}, {"--json"}, {"--quiet"}, {"-o", "text"}}) {
        auto result = check(home, sim.url(), sim.options().api_key, options);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.err, report);
        EXPECT_EQ(result.out, "");
    }
    // Requests from all four runs are recorded, so the first one is enough to show that the key
    // was sent in the x-api-key header.
    const auto health = sim.requests_to(health_path);
    ASSERT_FALSE(health.empty());
    EXPECT_EQ(health.front().header("x-api-key"), sim.options().api_key);
}

// The sim answers the wrong key with 401, and its JSON body is quoted raw in the failure line. No
// subsystem lines follow, and the run ends with exit code 3.
TEST(ConfigCheckProgram, BadKeyEndsWith3AndTheKeyHint) {
    sim::Sim sim;
    TempFolder home;
    auto result = check(home, sim.url(), "not-the-key");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.err,
              "Checking connectivity...\n\n"
              "  \u2718 Authentication failed: {\"error\":{\"code\":401,\"message\":\"Unauthorized\"}}\n"
              "\n  Hint: Check your API key. Generate one in Quarn Settings > API\n");
    EXPECT_EQ(result.out, "");
}

// Nothing listens on the port, so the connection is refused before any answer arrives. The run
// exits with 1, and the error names the full request URL.
TEST(ConfigCheckProgram, UnreachableHostEndsWith1AndTheConnectHint) {
    const int port = free_port();
    ASSERT_GT(port, 0);
    TempFolder home;
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    auto result = check(home, url, "k");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(
        result.err.starts_with("Checking connectivity...\n\n  \u2718 Connection failed: HTTP error: "))
        << result.err;
    EXPECT_NE(result.err.find(url + health_path), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n  Hint: Check that the host is reachable and the URL is correct\n"))
        << result.err;
    // No body was received, so no JSON error object may appear in the report.
    EXPECT_EQ(result.err.find("{\"error\""), std::string::npos);
    EXPECT_EQ(result.out, "");
}

// The HTTPS sim serves a self-signed certificate, and the profile chosen with --profile lab names
// it. Verification fails by default with exit 1 and the TLS hint. Trust can come from
// accept_invalid_certs in the profile or from the command-line option alone, and either gives exit
// 0.
TEST(ConfigCheckProgram, SelfSignedCertificateFromTheProfileOrTheOption) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    small_controller(sim);
    const std::string profile =
        "[profiles.lab]\nhost = \"" + sim.url() + "\"\napi_key = \"" + sim.options().api_key + "\"\n";
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> args;
        int exit_code;
    };
    const Case cases[] = {
        {"verification on", profile, {"--profile", "lab", "config", "check"}, 1},
        {"profile trusts it",
         profile + "accept_invalid_certs = true\n",
         {"--profile", "lab", "config", "check"},
         0},
        {"option trusts it", profile, {"--accept-invalid-certs", "--profile", "lab", "config", "check"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new home, so one case's config file never reaches the next.
        ConfigHome home;
        home.write_config(c.file);
        auto result = home.run(c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
        if (c.exit_code == 0) {
            EXPECT_TRUE(result.err.ends_with("Controller: quarn-sim v9.0.114\n\nConfiguration is valid.\n"));
        } else {
            EXPECT_NE(result.err.find("\n  Hint: TLS certificate verification failed."), std::string::npos)
                << result.err;
        }
    }
}

// A hostile controller: escape sequences and control characters in the subsystem names, the
// statuses, the host name, the version and the raw bodies of failed answers never reach the
// terminal. Sequences go whole; other control characters become a space or U+FFFD.
TEST(ConfigCheckProgram, ControllerTextCannotDriveTheTerminal) {
    // Every text field the report shows is fed escape sequences: OSC title sets, CSI colour and
    // blink codes, an OSC hyperlink ended by ESC backslash, and C0 and C1 controls.
    sim::Sim sim;
    sim.with_fixtures([](sim::Fixtures& f) {
        f.health =
            sim::Json::array({sim::Json{{"subsystem", "wlan\x1b]0;owned\x07"}, {"status", "ok"}},
                              sim::Json{{"subsystem", "w\x1b[31man"}, {"status", "er\x1b[5mror\x1b[0m"}},
                              sim::Json{{"subsystem",
                                         "v\rp\bn\x7f\xc2\x85\xc2\x9b"
                                         "2J"},
                                        {"status", "o\x1b]8;;http://x\x1b\\k"}}});
        f.sysinfo = sim::Json::array(
            {sim::Json{{"hostname", "gw\x1b[2J\x1b[H\tlab"}, {"version", "9.1\x1b]0;unterminated"}}});
    });
    TempFolder home;
    // Worked through the fixtures: "wlan\x1b]0;owned\x07" loses its whole OSC sequence and becomes
    // "wlan". In "v\rp\bn\x7f\xc2\x85\xc2\x9b2J", \r becomes a space, while \b, DEL and NEL each
    // become U+FFFD, and the C1 CSI with "2J" is dropped. The tab in the hostname becomes a space,
    // and the unterminated OSC after "9.1" is dropped to the end of the string.
    const std::string report =
        "Checking connectivity...\n\n"
        "  \u2714 Connected to controller\n"
        "  \u2714 wlan subsystem: ok\n"
        "  \u26a0 wan subsystem: error\n"
        "  \u26a0 v p\xEF\xBF\xBDn\xEF\xBF\xBD\xEF\xBF\xBD subsystem: ok\n"
        "\n  Controller: gw lab v9.1\n"
        "\nConfiguration is valid.\n";
    // Sanitising is checked with standard output both piped and on a terminal, so it must not
    // depend on whether a terminal is attached.
    for (const auto mode : {quarn::testing::StdoutMode::Pipe, quarn::testing::StdoutMode::Terminal}) {
        auto result = run_quarn({"config", "check"}, home.path(),
                                {.env = {{"QUARN_HOST", sim.url()}, {"QUARN_API_KEY", sim.options().api_key}},
                                 .stdout_mode = mode});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.err, report);
        EXPECT_EQ(result.out, "");
    }

    struct Case {
        int status;
        int exit_code;
        std::string expected;
    };
    const std::string body =
        "no\x1b]0;owned\x07 entry\x1b[31m!\r\n\x1b"
        "c\x1b(B\x07\xc2\x9b"
        "1;1H";
    const Case cases[] = {
        {401, 3,
         "  \u2718 Authentication failed: no entry!  \xEF\xBF\xBD\n"
         "\n  Hint: Check your API key. Generate one in Quarn Settings > API\n"},
        {500, 1, "  \u2718 Connection failed: API error (500): no entry!  \xEF\xBF\xBD\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The health route now answers with this status and raw text body, so the check fails
        // while quoting text that came from the controller.
        sim.fault("GET", health_path, sim::Fault::status_with(c.status, body, "text/plain"));
        auto result = check(home, sim.url(), sim.options().api_key);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.err, "Checking connectivity...\n\n" + c.expected);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace quarn
