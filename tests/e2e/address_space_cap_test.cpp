// The big lists on a machine short of memory: quarn runs with its address space capped at sizes
// from 30 to 90 MB, and each run ends with an exit code and a message (the whole list, the
// internal-fault report when memory ran out, or an error object), never a hang or a signal.
//
// The sanitizers reserve far more address space than any of these caps, so this runs the
// unsanitized build of quarn that QUARN_UNSANITIZED_BIN names (`make test` builds and names it).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/sim.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::testing {
namespace {

// Runs `args` once without a cap, then under every cap, a few at a time (the simulated
// controller answers them in parallel), and checks how each run ended.
void check_under_every_cap(const std::vector<std::string>& args) {
    const char* program = std::getenv("QUARN_UNSANITIZED_BIN");
    if (program == nullptr || *program == '\0')
        GTEST_SKIP() << "QUARN_UNSANITIZED_BIN names no unsanitized build of quarn (make test sets it)";

    sim::Sim sim(sim::SimOptions{.sizes = {.clients = 10'000, .devices = 2'000}});
    TempFolder home;
    ProcessOptions options;
    options.env = {{"QUARN_HOST", sim.url()}, {"QUARN_API_KEY", sim.options().api_key}};
    const ProcessResult whole = run_quarn(program, args, home.path(), options);
    ASSERT_EQ(whole.exit_code, 0) << whole.err;

    std::vector<std::size_t> caps_mb;
    // Every third MB: odd and even sizes alike, in a time the test runner allows.
    for (std::size_t mb = 30; mb <= 90; mb += 3) caps_mb.push_back(mb);
    // Four runs at a time.
    std::vector<ProcessResult> results(caps_mb.size());
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> runners;
        for (int k = 0; k < 4; ++k) {
            runners.emplace_back([&] {
                for (std::size_t i; (i = next++) < caps_mb.size();) {
                    ProcessOptions capped = options;
                    capped.address_space_kib = caps_mb[i] * 1000 * 1000 / 1024;
                    capped.timeout = std::chrono::seconds(30);
                    results[i] = run_quarn(program, args, home.path(), capped);
                }
            });
        }
    }

    int out_of_memory = 0;
    for (std::size_t i = 0; i < caps_mb.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "address space " << caps_mb[i] << " MB");
        const ProcessResult& run = results[i];
        EXPECT_FALSE(run.timed_out) << "hung";
        EXPECT_EQ(run.signal, 0) << run.err;
        if (run.timed_out || run.signal != 0) continue;
        if (run.exit_code == 0) {
            EXPECT_EQ(run.out, whole.out);
            EXPECT_EQ(run.err, "");
        } else if (run.exit_code == 101) {
            EXPECT_EQ(run.err, "quarn: internal error: std::bad_alloc\n");
            ++out_of_memory;
        } else {
            // A failure met on the way (a transport that could not get memory, say) is
            // reported as any failure is: its exit code and one error object.
            EXPECT_GE(run.exit_code, 1);
            EXPECT_LE(run.exit_code, 6);
            const auto error = nlohmann::json::parse(run.err, nullptr, false);
            EXPECT_TRUE(error.is_object() && error.contains("error")) << run.err;
        }
    }
    EXPECT_GT(out_of_memory, 0) << "no cap was tight enough for memory to run out";
}

TEST(AddressSpaceCap, ClientsListOfTenThousand) {
    check_under_every_cap({"clients", "list", "--json", "--limit", "100000"});
}

TEST(AddressSpaceCap, PortsListOfThirteenThousand) { check_under_every_cap({"ports", "list", "--json"}); }

}  // namespace
}  // namespace quarn::testing
