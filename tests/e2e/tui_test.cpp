// `quarn tui` and the live port view run as the real program in a terminal (tmux) against the
// simulated controller: what they show, the requests a key sends, and the terminal given back
// (screen and modes) when they end by q, Ctrl-C or a signal.
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::shell_quote;
using quarn::testing::TempFolder;
using quarn::testing::TmuxSession;

// Path prefix of the legacy controller API in the simulator; the device command posts the tests
// look for land under it.
const std::string legacy = "/proxy/network/api/s/default";
// Set as PS1; run waits for it before typing, so a command is never typed while the previous
// program still holds the terminal.
const std::string prompt = "quarn-test$";

// The binary path is shell-quoted because it is pasted into a command line typed into bash.
std::string quarn() { return shell_quote(QUARN_BIN); }

class FullScreenProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        sim_.with_fixtures([](sim::Fixtures& f) {
            // Two clients: one with a name and byte counters, and one wired client known only by
            // its hostname, so the views must fall back to the hostname to show "printer".
            f.stations = sim::Json::array({sim::Json{{"_id", "s1"},
                                                     {"mac", "aa:bb:cc:dd:ee:01"},
                                                     {"name", "Kitchen tablet"},
                                                     {"ip", "10.0.0.21"},
                                                     {"tx_bytes", 5000},
                                                     {"rx_bytes", 7000}},
                                           sim::Json{{"_id", "s2"},
                                                     {"mac", "aa:bb:cc:dd:ee:02"},
                                                     {"hostname", "printer"},
                                                     {"is_wired", true}}});
            // The first simulated device is copied, renamed and given a single up port, then put
            // back as the only device, so the views show "Devices (1)" and "1 ports".
            auto device = f.legacy_devices[0];
            device["name"] = "Core switch";
            device["port_table"] = sim::Json::array({sim::Json{{"port_idx", 1},
                                                               {"name", "Uplink"},
                                                               {"up", true},
                                                               {"speed", 1000},
                                                               {"tx_bytes", 1000},
                                                               {"rx_bytes", 1000}}});
            f.legacy_devices = sim::Json::array({device});
            f.sysinfo = sim::Json::array({sim::Json{{"hostname", "sim-gw"}, {"version", "9.1.0"}}});
        });
        // Runs after the first callback, so the MAC read here belongs to the device left in the
        // fixtures; the port views are opened with it.
        sim_.with_fixtures(
            [this](sim::Fixtures& f) { device_mac_ = f.legacy_devices[0]["mac"].get<std::string>(); });
    }

    // An interactive shell with a known prompt and quarn's settings in its environment.
    std::string shell() const {
        // bash starts without rc or profile files, so nothing but PS1 shapes the prompt that run
        // and the tests wait for.
        return home_.shell_env({{"QUARN_HOST", sim_.url()},
                                {"QUARN_API_KEY", sim_.options().api_key},
                                {"LANG", "C.UTF-8"},
                                {"PS1", prompt + " "}}) +
               "bash --norc --noprofile";
    }

    // Runs a command line at the prompt.
    void run(TmuxSession& session, const std::string& args) {
        ASSERT_TRUE(session.wait_for_screen(prompt));
        // Command text and single letters are sent with the second argument true, while key names
        // such as "Enter", "Tab" and "C-c" are sent without it.
        session.send(args, true);
        session.send("Enter");
    }

    // The view is gone, the prompt is back below the command, and the terminal echoes and
    // reads lines again.
    void expect_terminal_restored(TmuxSession& session, const std::string& view_text) {
        // Both conditions are needed: the view's text being gone could just be a redraw, and
        // "exit=" appears only once the shell has printed the program's status after it returned.
        ASSERT_TRUE(TmuxSession::wait_for([&] {
            const auto screen = session.screen();
            return screen.find(view_text) == std::string::npos && screen.find("exit=") != std::string::npos;
        })) << session.screen();
        // The stty listing is cut down to the words for the echo and canonical-input modes, joined
        // on one line.
        session.send(
            "stty -a | tr ' ' '\\n' | grep -x -e echo -e -echo -e icanon -e -icanon | tr '\\n' ' '; echo",
            true);
        session.send("Enter");
        // Off, the words would read "-icanon" and "-echo".
        ASSERT_TRUE(session.wait_for_screen("\nicanon echo")) << session.screen();
    }

    sim::Sim sim_;
    ConfigHome home_;
    std::string device_mac_;
};

TEST_F(FullScreenProgram, DashboardShowsClientsAndDevicesAndSendsAKeyAction) {
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    // The empty quotes in ex""it keep a literal "exit=" off the typed command line, so "exit=" on
    // the screen can only come from the echo after quarn ends.
    run(session, quarn() + " tui -i 1; echo ex\"\"it=$?");
    // Clients (2) counts both fixture clients; the header joins the sysinfo hostname and version
    // as "sim-gw v9.1.0".
    ASSERT_TRUE(session.wait_for_screen("Clients (2)")) << session.screen();
    const auto screen = session.screen();
    EXPECT_NE(screen.find("sim-gw v9.1.0"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Kitchen tablet"), std::string::npos);
    EXPECT_NE(screen.find("printer"), std::string::npos);
    EXPECT_NE(screen.find("Core switch"), std::string::npos);
    EXPECT_NE(screen.find("Devices (1)"), std::string::npos);

    // Devices panel, its detail, then the locate key: sent at once, no question.
    session.send("Tab");
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen(" restart ")) << session.screen();
    session.send("l", true);
    // The locate request is checked at the simulator because it must go out without a confirmation
    // step; its body carries the set-locate command.
    ASSERT_TRUE(TmuxSession::wait_for([&] { return !sim_.requests_to(legacy + "/cmd/devmgr").empty(); }));
    const auto posts = sim_.requests_to(legacy + "/cmd/devmgr");
    EXPECT_NE(posts[0].body.find("\"cmd\":\"set-locate\""), std::string::npos) << posts[0].body;
    ASSERT_TRUE(session.wait_for_screen("Locating")) << session.screen();

    // q ends the dashboard with exit 0 and the screen and terminal modes given back.
    session.send("q", true);
    expect_terminal_restored(session, "Clients (");
    EXPECT_NE(session.screen().find("exit=0"), std::string::npos);
}

// Controller texts in the views are single lines without escape sequences: a sequence goes
// whole (not only its ESC), a line break becomes a space.
TEST_F(FullScreenProgram, DashboardDropsWholeEscapeSequencesFromControllerText) {
    sim_.with_fixtures([](sim::Fixtures& f) {
        // The station name mixes a CSI clear-screen, a CSI colour and an OSC title ended by BEL;
        // dropping each whole sequence leaves "Kitchen tablet".
        f.stations[0]["name"] = "Kitchen\x1b[2J\x1b[31m tab\x1b]0;owned\x07let";
        // The line break becomes a space and the trailing CSI goes, giving "Core switch".
        f.legacy_devices[0]["name"] = "Core\nswitch\x1b[5m";
        // The hostname carries an OSC ended by ESC backslash, and the version an 8-bit CSI in
        // UTF-8 followed by "2J", so both 7-bit and 8-bit introducers are covered.
        f.sysinfo = sim::Json::array({sim::Json{{"hostname", "sim\x1b]0;owned\x1b\\-gw"},
                                                {"version",
                                                 "9.1.0\xc2\x9b"
                                                 "2J"}}});
    });
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    run(session, quarn() + " tui -i 1; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Clients (2)")) << session.screen();
    ASSERT_TRUE(session.wait_for_screen("Devices (1)")) << session.screen();
    const auto screen = session.screen();
    EXPECT_NE(screen.find("sim-gw v9.1.0"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Kitchen tablet"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Core switch"), std::string::npos) << screen;
    // Each leftover is a piece that would stay if only the introducer byte were removed, such as
    // an OSC payload or CSI parameters.
    for (const char* leftover : {"owned", "[2J", "[31m", "[5m", "2J"})
        EXPECT_EQ(screen.find(leftover), std::string::npos) << leftover << "\n" << screen;
    session.send("q", true);
    expect_terminal_restored(session, "Clients (");
}

// Quitting while an action hangs in its request: the request is cancelled, not waited for.
TEST_F(FullScreenProgram, QuitDoesNotWaitForAHangingAction) {
    // Locate posts stall for ten minutes, far longer than the test waits, so a prompt exit can
    // only come from the request being cancelled.
    sim_.fault("POST", legacy + "/cmd/devmgr", sim::Fault::slow(std::chrono::minutes(10)));
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    run(session, quarn() + " tui; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Devices (1)")) << session.screen();
    session.send("Tab");
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen(" restart ")) << session.screen();
    session.send("l", true);
    // q is sent only after the simulator holds the post, so the quit happens while that request is
    // still open.
    ASSERT_TRUE(TmuxSession::wait_for([&] { return !sim_.requests_to(legacy + "/cmd/devmgr").empty(); }));
    session.send("q", true);
    expect_terminal_restored(session, "Devices (");
    EXPECT_NE(session.screen().find("exit=0"), std::string::npos);
}

TEST_F(FullScreenProgram, CtrlCLeavesTheDashboardAndRestoresTheTerminal) {
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    // top is run here instead of tui; it brings up the same dashboard.
    run(session, quarn() + " top; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Clients (2)")) << session.screen();
    // Ctrl-C counts as a normal end of the view: the status checked below is 0, not a signal
    // status.
    session.send("C-c");
    expect_terminal_restored(session, "Clients (");
    EXPECT_NE(session.screen().find("exit=0"), std::string::npos);
}

TEST_F(FullScreenProgram, ATerminationSignalRestoresTheTerminal) {
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    const std::string pid_file = (home_ / "pid").string();
    // bash -c writes its own PID and then execs quarn, which keeps that PID, so the file names the
    // quarn process that kill must reach.
    run(session, "bash -c " +
                     shell_quote("echo $$ > " + shell_quote(pid_file) + "; exec " + quarn() + " tui") +
                     "; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Clients (2)")) << session.screen();
    ASSERT_EQ(quarn::testing::run_shell("kill -TERM $(cat " + shell_quote(pid_file) + ")").status, 0);
    expect_terminal_restored(session, "Clients (");
    // 143 is 128 + 15, the status the shell reports for a process ended by SIGTERM.
    EXPECT_NE(session.screen().find("exit=143"), std::string::npos) << session.screen();
}

TEST_F(FullScreenProgram, LivePortViewShowsRatesAndQuits) {
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    // --live opens the full-screen port view for the device MAC read in SetUp.
    run(session, quarn() + " devices ports " + device_mac_ + " --live -i 1; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Core switch │ 1 ports")) << session.screen();
    EXPECT_NE(session.screen().find("Uplink"), std::string::npos);
    // The counters grow by 10 KiB between fetches a second or more apart: a rate appears.
    sim_.with_fixtures([](sim::Fixtures& f) {
        // Both counters rise from 1000 to 11240, a step of 10240 bytes; only the unit "B/s" is
        // checked, not the figure.
        f.legacy_devices[0]["port_table"][0]["tx_bytes"] = 1000 + 10240;
        f.legacy_devices[0]["port_table"][0]["rx_bytes"] = 1000 + 10240;
    });
    ASSERT_TRUE(session.wait_for_screen("B/s")) << session.screen();
    session.send("q", true);
    expect_terminal_restored(session, "1 ports");
    EXPECT_NE(session.screen().find("exit=0"), std::string::npos);
}

// On a terminal too short for every panel at its wished height, the clients panel gives way:
// the devices panel shows every device and the footer stays on the last row.
TEST_F(FullScreenProgram, ShortTerminalsShowEveryDeviceAndTheFooter) {
    struct Case {
        int width;
        int height;
        std::size_t devices;
    };
    // 100x17 with 5 devices and 80x24 with 7; each case replaces the device list and starts a
    // fresh session of that size.
    for (const Case c : {Case{100, 17, 5}, Case{80, 24, 7}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        sim_.with_fixtures([&c](sim::Fixtures& f) {
            const auto model = f.legacy_devices[0];
            f.legacy_devices = sim::Json::array();
            for (std::size_t i = 0; i < c.devices; ++i) {
                auto device = model;
                // MACs differ only in the last digit, which stays a single digit while the count
                // is below ten.
                device["mac"] = "0a:00:00:00:00:0" + std::to_string(i);
                device["name"] = "Rack unit " + std::to_string(i + 1);
                f.legacy_devices.push_back(device);
            }
        });
        TmuxSession session(shell(), c.width, c.height);
        ASSERT_TRUE(session.started());
        run(session, quarn() + " tui; echo ex\"\"it=$?");
        ASSERT_TRUE(session.wait_for_screen("Devices (" + std::to_string(c.devices) + ")"))
            << session.screen();
        // The key-hint footer must be on screen together with every device name checked below.
        ASSERT_TRUE(session.wait_for_screen(" q quit s sort / filter")) << session.screen();
        const auto screen = session.screen();
        for (std::size_t i = 0; i < c.devices; ++i)
            EXPECT_NE(screen.find("Rack unit " + std::to_string(i + 1)), std::string::npos) << screen;
        session.send("q", true);
        expect_terminal_restored(session, "Clients (");
    }
}

TEST_F(FullScreenProgram, LivePortViewKeepsItsFooterOnAShortTerminal) {
    // Only eight rows: the footer with its key hints must still show alongside the port row.
    TmuxSession session(shell(), 100, 8);
    ASSERT_TRUE(session.started());
    run(session, quarn() + " devices ports " + device_mac_ + " --live; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Core switch │ 1 ports")) << session.screen();
    ASSERT_TRUE(session.wait_for_screen(" q quit  ↑↓ scroll")) << session.screen();
    EXPECT_NE(session.screen().find("Uplink"), std::string::npos) << session.screen();
    session.send("q", true);
    expect_terminal_restored(session, "1 ports");
}

TEST_F(FullScreenProgram, PortsListLiveShowsTheNotFoundDeviceInsideTheView) {
    TmuxSession session(shell());
    ASSERT_TRUE(session.started());
    // The MAC matches no fixture device; the view opens anyway, with a plain "Device" title, 0
    // ports and the not-found message inside it.
    run(session, quarn() + " ports list 02:00:00:00:00:99 --live; echo ex\"\"it=$?");
    ASSERT_TRUE(session.wait_for_screen("Device │ 0 ports")) << session.screen();
    ASSERT_TRUE(session.wait_for_screen("Device with MAC 02:00:00:00:00:99")) << session.screen();
    // Escape leaves this view with exit 0, just as q does in the other views.
    session.send("Escape");
    expect_terminal_restored(session, "0 ports");
    EXPECT_NE(session.screen().find("exit=0"), std::string::npos);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// Without a terminal the views cannot start: a general_error, exit 1, and nothing on stdout.
TEST(FullScreenWithoutTerminal, FailsWithGeneralError) {
    sim::Sim sim;
    TempFolder home;
    // Both full-screen entry points; "aa" needs no matching device, since the terminal check fails
    // before any request reaches the simulator.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"tui"}, {"ports", "list", "aa", "--live"}}) {
        // Given stdin text and no stdout mode, the process runs with no terminal at all.
        auto result = quarn::testing::run_quarn(
            args, home.path(),
            {.env = {{"QUARN_HOST", sim.url()}, {"QUARN_API_KEY", sim.options().api_key}}, .stdin_text = ""});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("\"kind\":\"general_error\""), std::string::npos) << result.err;
        EXPECT_TRUE(sim.requests().empty());
    }
}

// A terminal whose type has no entry, or one that cannot move its cursor to a cell ("dumb"),
// cannot show a full screen: refused like no terminal at all, with not one byte written to it.
TEST(FullScreenOnAnUnfitTerminal, IsRefusedWithoutTouchingTheTerminal) {
    sim::Sim sim;
    TempFolder home;
    const std::string unknown = "Failed to enter the alternate screen: the terminal type is unknown";
    // TERM set to dumb, a type name with no entry, and TERM left unset (nullopt), which gets the
    // same message as an unknown type.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"dumb", "Failed to enter the alternate screen: the terminal cannot address the cursor"},
        {"quarn-no-such-terminal", unknown},
        {std::nullopt, unknown},
    };
    for (const auto& [term, message] : cases) {
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"tui"}, {"ports", "list", "aa", "--live"}}) {
            SCOPED_TRACE(term.value_or("(unset)") + " " + args[0]);
            // The process gets a terminal on stdin and stdout; the 10-second timeout catches a run
            // that would hang waiting on it.
            auto result = quarn::testing::run_quarn(
                args, home.path(),
                {.env = {{"QUARN_HOST", sim.url()}, {"QUARN_API_KEY", sim.options().api_key}, {"TERM", term}},
                 .stdout_mode = quarn::testing::StdoutMode::TerminalInAndOut,
                 .timeout = std::chrono::seconds(10)});
            ASSERT_TRUE(result.stdout_terminal);
            EXPECT_FALSE(result.timed_out);
            EXPECT_EQ(result.exit_code, 1);
            EXPECT_EQ(result.out, "");  // every byte the terminal got
            // stderr must hold exactly one line: the JSON error object with the case's message.
            EXPECT_EQ(result.err, R"({"error":{"kind":"general_error","message":")" + message + "\"}}\n");
        }
    }
    // Checked once after every case: no run of either command contacted the controller.
    EXPECT_TRUE(sim.requests().empty());
}

}  // namespace
}  // namespace quarn
