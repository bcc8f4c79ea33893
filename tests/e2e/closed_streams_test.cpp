// The program started with standard descriptors closed: what it writes never reaches a socket
// or file that took their numbers, and a closed standard output is a failed write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using ::testing::HasSubstr;

class ClosedStreamsE2E : public SimCliTest {
  protected:
    ProcessResult quarn_without(const std::vector<int>& closed, const std::vector<std::string>& args) {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.closed_descriptors = closed;
        return run_quarn(args, home_.path(), options);
    }

    // What came to the controller after the answers: text the program meant for its own
    // streams would show up as a malformed request, read by the sim's connection thread.
    std::vector<sim::RecordedRequest> settled_requests() {
        for (int i = 0; i < 20; ++i) {
            for (const auto& request : sim_.requests()) {
                if (request.malformed) return sim_.requests();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return sim_.requests();
    }
};

TEST_F(ClosedStreamsE2E, NothingButRequestsReachTheControllerAndAClosedStdoutFails) {
    struct Case {
        std::vector<int> closed;
        std::vector<std::string> args;
        int exit_code;
        std::string err_part;  // in standard error when it is open
        std::string out_part;  // in standard output when it is open
    };
    const std::string lost_write =
        R"({"error":{"kind":"general_error","message":"failed to write to standard output: )"
        "Bad file descriptor (os error 9)\"}}";
    const Case cases[] = {
        {{1}, {"clients", "list"}, 1, lost_write, ""},
        {{1}, {"clients", "list", "-o", "text"}, 1, lost_write, ""},
        {{0, 1, 2}, {"clients", "list"}, 1, "", ""},
        {{0, 1, 2}, {"clients", "list", "-o", "text"}, 1, "", ""},
        {{1, 2}, {"devices", "list", "-o", "text"}, 1, "", ""},
        {{0, 2}, {"clients", "list", "-o", "text"}, 0, "", "Name"},
        {{0}, {"clients", "list", "-o", "text"}, 0, "\n40 clients\n", "Name"},
    };
    for (const auto& c : cases) {
        sim_.clear_requests();
        const std::string label = ::testing::PrintToString(c.closed) + " " + c.args[0] + " " + c.args.back();
        auto result = quarn_without(c.closed, c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << label << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.err_part)) << label;
        if (c.out_part.empty()) {
            EXPECT_EQ(result.out, "") << label;
        } else {
            EXPECT_THAT(result.out, HasSubstr(c.out_part)) << label;
        }
        const auto requests = settled_requests();
        EXPECT_FALSE(requests.empty()) << label;
        for (const auto& request : requests) {
            EXPECT_FALSE(request.malformed) << label << ": " << request.method << " " << request.target;
            EXPECT_EQ(request.method, "GET") << label;
            EXPECT_TRUE(request.path.starts_with("/proxy/network/")) << label << ": " << request.target;
        }
    }
}

}  // namespace
}  // namespace quarn::testing
