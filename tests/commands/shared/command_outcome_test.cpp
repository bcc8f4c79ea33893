/*
 * command_outcome turns a body failure into what the exit path reports: API errors become a
 * CommandError of the matching kind, with "Not found: " prefixed to a not-found message, a write
 * error becomes a GeneralError keeping its text, and an ExitRequest passes through with its code.
 */
#include "commands/shared/command_outcome.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(CommandOutcome, EachFailureBecomesWhatTheExitPathReports) {
    // A default BodyResult counts as success.
    EXPECT_TRUE(command_outcome(BodyResult{}));

    auto not_found =
        command_outcome(std::unexpected(BodyFailure(ApiError(api_error::NotFound{"Client with MAC x"}))));
    ASSERT_FALSE(not_found);
    const auto& error = std::get<CommandError>(not_found.error());
    EXPECT_EQ(error.kind, ErrorKind::NotFound);
    EXPECT_EQ(error.message, "Not found: Client with MAC x");

    auto refused =
        command_outcome(std::unexpected(BodyFailure(ApiError(api_error::Api{200, "api.err.Refused"}))));
    ASSERT_FALSE(refused);
    EXPECT_EQ(std::get<CommandError>(refused.error()).kind, ErrorKind::ApiError);

    auto lost =
        command_outcome(std::unexpected(BodyFailure(WriteError{"failed to write to standard output"})));
    ASSERT_FALSE(lost);
    EXPECT_EQ(std::get<CommandError>(lost.error()).kind, ErrorKind::GeneralError);
    EXPECT_EQ(std::get<CommandError>(lost.error()).message, "failed to write to standard output");

    auto exit = command_outcome(std::unexpected(BodyFailure(ExitRequest{2})));
    ASSERT_FALSE(exit);
    // The error holds an ExitRequest, not a CommandError, so the exit code reaches the caller
    // unchanged.
    EXPECT_EQ(std::get<ExitRequest>(exit.error()).code, 2);
}

}  // namespace
}  // namespace quarn
