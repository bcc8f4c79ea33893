// clients list in-process against the simulated controller: the one-shot page and watch mode's
// refreshes (screen control only on a terminal, a failed fetch is one line and the loop goes on).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/clients/clients.hpp"
#include "sim/sim.hpp"
#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

// Counts non-overlapping occurrences of needle, because each search resumes just past the previous
// hit; "aaaa" therefore holds "aa" twice, not three times.
std::size_t count(const std::string& text, std::string_view needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

// Each test gets its own simulated controller over plain HTTP on port 0, seeded with five clients,
// and an API client aimed at it with the same key "k". Faults set on sim_ last for the rest of
// that test.
class ClientsListInProcess : public ::testing::Test {
  protected:
    ClientsListInProcess()
        : sim_(sim::SimOptions{.https = false,
                               .port = 0,
                               .api_key = "k",
                               .username = "u",
                               .password = "p",
                               .protect = false,
                               .sizes = {.clients = 5}}),
          api_(*new_api_client(sim_.url(), "k", false, default_request_timeout, ProxyEnv{})) {}

    // Runs clients list through a GroupRun like the one a command group builds. cycles caps how
    // many refreshes watch mode makes, and nullopt gives the one-shot listing.
    ClientsResult list(ClientsListOptions args, OutputFormat format, std::optional<std::size_t> cycles) {
        GroupRun run{.api = api_,
                     .output = {.quiet = false, .format = format},
                     .yes = false,
                     .fields = std::nullopt,
                     .confirm = standard_confirm_io(),
                     .watch_cycles = cycles};
        return clients_list(args, run);
    }

    sim::Sim sim_;
    // Declared after sim_, so it is built after the simulator whose URL it needs.
    ApiClient api_;
};

TEST_F(ClientsListInProcess, WatchWhenPipedIsThePlainSequenceOfRefreshes) {
    testing::OutputCapture capture({.stdout_terminal = false});
    ClientsListOptions args;
    args.watch = 3;
    args.limit = 1;  // ignored by watch mode, like offset and fields
    args.offset = 4;
    args.fields = "name";
    // Two cycles with Auto format and stdout not a terminal. The checks below show each refresh
    // printed as a bare JSON array.
    ASSERT_TRUE(list(args, OutputFormat::Auto, 2));
    EXPECT_EQ(capture.out().find('\x1b'), std::string::npos);
    // Two bare arrays of every client with every key.
    const std::string& out = capture.out();
    // Consecutive arrays meet at "]\n[". Cutting at split + 2 leaves the first array with its
    // newline and starts the second at its bracket.
    const auto split = out.find("]\n[");
    ASSERT_NE(split, std::string::npos) << out;
    for (const std::string& part : {out.substr(0, split + 2), out.substr(split + 2)}) {
        const auto rows = nlohmann::json::parse(part);
        ASSERT_EQ(rows.size(), 5u);
        // Every refresh has all five rows and 13 keys per row, so the page and field choices above
        // were not applied.
        EXPECT_EQ(rows[0].size(), 13u);
    }
    EXPECT_EQ(capture.err(),
              "Every 3s | clients list (press Ctrl+C to exit)\n\n\n5 clients\n"
              "Every 3s | clients list (press Ctrl+C to exit)\n\n\n5 clients\n");
    // Two refreshes but only one sites request, so the site id found on the first cycle is reused.
    EXPECT_EQ(sim_.requests_to("/proxy/network/integration/v1/sites").size(), 1u);  // the site id is kept
}

TEST_F(ClientsListInProcess, WatchOnATerminalControlsTheScreenAndSurvivesFailures) {
    // Every fetch of the legacy station list fails with a 500 for this whole test.
    sim_.fault("GET", "/proxy/network/api/s/default/stat/sta", sim::Fault::status_with(500, "boom"));
    testing::OutputCapture capture({.stdout_terminal = true});
    ClientsListOptions args;
    args.watch = 0;
    ASSERT_TRUE(list(args, OutputFormat::Text, 2));
    // These are standard terminal sequences. The alternate screen is entered once, then each of
    // the two refreshes homes the cursor and clears the screen; nothing else reaches stdout.
    EXPECT_EQ(capture.out(), "\x1b[?1049h\x1b[1;1H\x1b[2J\x1b[1;1H\x1b[2J");
    EXPECT_EQ(count(capture.err(), "Every 0s | clients list (press Ctrl+C to exit)\n\n"), 2u);
    // Each failed refresh writes one error line and the loop still runs both cycles, so the run as
    // a whole succeeds.
    EXPECT_EQ(count(capture.err(), "Error: "), 2u) << capture.err();
}

TEST_F(ClientsListInProcess, OneShotPageAndFailure) {
    testing::OutputCapture capture;
    ClientsListOptions args;
    args.offset = 3;
    ASSERT_TRUE(list(args, OutputFormat::Json, std::nullopt));
    const auto envelope = nlohmann::json::parse(capture.out());
    // Offset 3 of the five simulated clients leaves two items, while total still reports all five.
    EXPECT_EQ(envelope["items"].size(), 2u);
    EXPECT_EQ(envelope["total"], 5);

    sim_.fault("GET", "/proxy/network/api/s/default/stat/sta", sim::Fault::status_with(401, "no"));
    // After the 401 the listing fails, and the failure is the ApiError alternative of the result's
    // error variant.
    auto failed = list({}, OutputFormat::Json, std::nullopt);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(std::holds_alternative<ApiError>(failed.error()));
}

}  // namespace
}  // namespace quarn::commands
