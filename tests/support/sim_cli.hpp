// End-to-end test base: a simulated controller and the quarn binary pointed at it with a clean
// home folder, plus the JSON error object read back from standard error.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/sim.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::testing {

// The JSON error object: the "error" member of the last line of standard error.
inline nlohmann::json error_object_of(const std::string& err) {
    std::string text = err;
    if (text.ends_with('\n')) text.pop_back();
    const auto newline = text.rfind('\n');
    return nlohmann::json::parse(newline == std::string::npos ? text : text.substr(newline + 1))["error"];
}

class SimCliTest : public ::testing::Test {
  protected:
    explicit SimCliTest(sim::SimOptions options = {}) : sim_(std::move(options)) {}

    ProcessResult quarn(const std::vector<std::string>& args, StdoutMode mode = StdoutMode::Pipe) {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.stdout_mode = mode;
        return run_quarn(args, home_.path(), options);
    }

    void fixtures(const std::function<void(sim::Fixtures&)>& change) { sim_.with_fixtures(change); }

    // The legacy API path of the sim for a path below the site.
    static std::string legacy(const std::string& path) { return "/proxy/network/api/s/default" + path; }

    sim::Sim sim_;
    TempFolder home_;
};

}  // namespace quarn::testing
