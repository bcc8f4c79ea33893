// The dashboard's refresh pass and action tasks against the simulated controller: what they
// send, what they read, and the texts of their failures.
#include "tui/dashboard_tasks.hpp"

#include <gtest/gtest.h>

#include "api/client/api_client.hpp"
#include "sim/sim.hpp"

#include <asio/thread_pool.hpp>
#include <thread>

namespace quarn::tui {
namespace {

// Prefix of the site-scoped endpoints that the requests below are matched against.
const std::string legacy = "/proxy/network/api/s/default";

struct TasksTest : ::testing::Test {
    sim::Sim sim;
    // Each test gets its own simulator. The client is built from its URL and key and wrapped by
    // task_client together with a shared flag that starts false.
    ApiClient client = task_client(*new_api_client(sim.url(), sim.options().api_key, false),
                                   std::make_shared<std::atomic<bool>>(false));

    // Two stations, the second without a name, and two sysinfo records.
    void small_controller() {
        sim.with_fixtures([](sim::Fixtures& f) {
            f.stations =
                sim::Json::array({sim::Json{{"_id", "s1"}, {"mac", "aa:bb:cc:dd:ee:01"}, {"name", "Phone"}},
                                  sim::Json{{"mac", "aa:bb:cc:dd:ee:02"}, {"_id", "s2"}}});
            f.sysinfo =
                sim::Json::array({sim::Json{{"hostname", "first"}}, sim::Json{{"hostname", "second"}}});
        });
    }
};

TEST_F(TasksTest, RefreshPassReadsEverything) {
    small_controller();
    // A 404 HTML page from /api/system leaves host_system empty without failing the pass. A 200
    // reply whose meta rc is error becomes a health error built from the message.
    sim.fault("GET", "/api/system", sim::Fault::status_with(404, "<html>no</html>", "text/html"));
    sim.fault("GET", legacy + "/stat/health",
              sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.NoSite"},"data":[]})"));
    auto message = refresh_pass(client);
    ASSERT_TRUE(message) << message.error();
    EXPECT_EQ(message->sysinfo->hostname, "second");  // the last record
    EXPECT_FALSE(message->host_system);
    EXPECT_EQ(message->health, std::unexpected(std::string("API error (200): api.err.NoSite")));
    EXPECT_EQ(message->clients.size(), 2u);
    ASSERT_TRUE(message->devices);
    EXPECT_FALSE(message->devices->empty());
    std::vector<std::string> order;
    for (const auto& r : sim.requests()) order.push_back(r.path);
    // Each read is sent once, in this fixed order.
    EXPECT_EQ(order,
              (std::vector<std::string>{legacy + "/stat/sysinfo", "/api/system", legacy + "/stat/health",
                                        legacy + "/stat/sta", legacy + "/stat/device"}));
}

// A device body that cannot be decoded and a 402 from health fail only their own fields, so the
// pass still succeeds. A 403 on the station list fails the whole pass, and the device list is then
// never requested.
TEST_F(TasksTest, RefreshPassFailures) {
    small_controller();
    sim.fault("GET", legacy + "/stat/device", sim::Fault::status_with(200, "not json", "text/plain"));
    sim.fault("GET", legacy + "/stat/health", sim::Fault::status_with(402, "pay"));
    auto partial = refresh_pass(client);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->health, std::unexpected(std::string("API error (402): pay")));
    ASSERT_FALSE(partial->devices);
    // rfind with position 0 checks that the text starts with this prefix.
    EXPECT_EQ(partial->devices.error().rfind("HTTP error: error decoding response body", 0), 0u)
        << partial->devices.error();

    sim.clear_requests();
    sim.fault("GET", legacy + "/stat/sta", sim::Fault::status_with(403, "denied"));
    auto failed = refresh_pass(client);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().rfind("Authentication error: denied\n  Hint: ", 0), 0u) << failed.error();
    EXPECT_TRUE(sim.requests_to(legacy + "/stat/device").empty());
}

// The dashed upper-case MAC is sent and reported in lower-case colon form. For LockToAp the
// station is found by MAC ("aabbccddee02" is s2), so the PUT goes to its id and carries the AP MAC
// in colon form as well.
TEST_F(TasksTest, ClientActionsSendTheirCommands) {
    small_controller();
    auto kicked = run_client_action(client, ClientAction{ClientAction::Kind::Kick, "AA-BB-CC-DD-EE-01", ""});
    EXPECT_EQ(kicked, ActionOutcome("Kicked aa:bb:cc:dd:ee:01"));
    const auto posts = sim.requests_to(legacy + "/cmd/stamgr");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"cmd":"kick-sta","mac":"aa:bb:cc:dd:ee:01"})");
    EXPECT_EQ(posts[0].header("content-type"), "application/json");

    auto locked = run_client_action(
        client, ClientAction{ClientAction::Kind::LockToAp, "aabbccddee02", "11-22-33-44-55-66"});
    EXPECT_EQ(locked, ActionOutcome("Locked to AP 11:22:33:44:55:66"));
    const auto puts = sim.requests_to(legacy + "/rest/user/s2");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].method, "PUT");
    EXPECT_EQ(puts[0].body,
              R"({"fixed_ap_enabled":true,"fixed_ap_mac":"11:22:33:44:55:66","mac":"aa:bb:cc:dd:ee:02"})");
}

// An unknown MAC fails before anything is sent. A 2xx reply whose meta rc is error is a failure
// that keeps the message. A 500 reply reads "API error: boom" with no status, while a 400 keeps
// its status in the text.
TEST_F(TasksTest, ActionFailures) {
    small_controller();
    // Unknown client: no PUT.
    auto missing = run_client_action(client, ClientAction{ClientAction::Kind::UnlockFromAp, "AA:00", ""});
    EXPECT_EQ(missing, ActionOutcome(std::unexpected(std::string("Client AA:00 not found"))));
    // A 2xx reply that refuses the command is a failure, not a success.
    sim.fault("POST", legacy + "/cmd/devmgr",
              sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.Busy"},"data":[]})"));
    auto refused =
        run_device_action(client, DeviceAction{DeviceAction::Kind::Restart, "11:11:11:11:11:01", false});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("api.err.Busy"), std::string::npos);
    sim.fault("POST", legacy + "/cmd/devmgr", sim::Fault::status_with(500, "boom"));
    EXPECT_EQ(run_device_action(client, DeviceAction{DeviceAction::Kind::Locate, "x", false}),
              ActionOutcome(std::unexpected(std::string("API error: boom"))));
    sim.fault("PUT", legacy + "/rest/user/s1", sim::Fault::status_with(400, "bad"));
    EXPECT_EQ(
        run_client_action(client, ClientAction{ClientAction::Kind::UnlockFromAp, "aa:bb:cc:dd:ee:01", ""}),
        ActionOutcome(std::unexpected(std::string("API error (400): bad"))));
    EXPECT_TRUE(sim.requests_to("/rest/user/").empty());
}

TEST_F(TasksTest, DeviceActionTexts) {
    std::string mac;
    // Uses the first device of the default fixtures, so its MAC is read rather than written out.
    sim.with_fixtures([&mac](sim::Fixtures& f) { mac = f.legacy_devices[0]["mac"].get<std::string>(); });
    const std::string shown = display_mac(mac);
    struct Case {
        DeviceAction::Kind kind;
        bool on;
        std::string cmd;
        std::string text;
    };
    // Each kind maps to one devmgr command. Locate uses its flag to choose between set-locate and
    // unset-locate, and the body carries the MAC in display form.
    for (const auto& c : std::vector<Case>{
             {DeviceAction::Kind::Restart, false, "restart", "Restarting " + shown},
             {DeviceAction::Kind::Upgrade, false, "upgrade", "Upgrading " + shown},
             {DeviceAction::Kind::Locate, true, "set-locate", "Locating " + shown},
             {DeviceAction::Kind::Locate, false, "unset-locate", "Stopped locating " + shown}}) {
        sim.clear_requests();
        EXPECT_EQ(run_device_action(client, DeviceAction{c.kind, mac, c.on}), ActionOutcome(c.text));
        const auto posts = sim.requests_to(legacy + "/cmd/devmgr");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].body, R"({"cmd":")" + c.cmd + R"(","mac":")" + shown + R"("})");
    }
}

TEST_F(TasksTest, TasksSendOneMessageEachAndDropItOnceTheLoopIsGone) {
    small_controller();
    asio::thread_pool pool(2);
    // Five Block tasks run on a two-thread pool and post into a bounded channel that is drained by
    // polling.
    auto actions = std::make_shared<ActionChannel>(pool.get_executor(), action_capacity);
    for (int i = 0; i < 5; ++i) {
        client_action_task(client, actions, ClientAction{ClientAction::Kind::Block, "aa:bb:cc:dd:ee:01", ""});
    }
    // Four wait in the channel and the fifth waits for room; none is lost.
    int taken = 0;
    // Polling stops after 1000 tries, about five seconds of sleeps at most, so a lost message
    // fails the count instead of hanging.
    for (int spins = 0; taken < 5 && spins < 1000; ++spins) {
        if (auto outcome = try_take<ActionOutcome>(*actions)) {
            EXPECT_EQ(*outcome, ActionOutcome("Blocked aa:bb:cc:dd:ee:01"));
            ++taken;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_EQ(taken, 5);
    auto refresh = std::make_shared<RefreshChannel>(pool.get_executor(), refresh_capacity);
    // A closed channel stands for a loop that has already gone away.
    refresh->close();
    refresh_task(client, refresh);  // no receiver: dropped without a word
    EXPECT_FALSE(try_take<RefreshMessage>(*refresh));
    // Waits for every posted task to finish before the pool and the channels are destroyed.
    pool.join();
}

}  // namespace
}  // namespace quarn::tui
