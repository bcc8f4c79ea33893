/*
 * Checks the error_kinds table that kind_word and exit_code read from. Each row must sit at the
 * index of its enum value, and each kind must have its expected word and exit code.
 */
#include "api/client/error_kind.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(ErrorKind, TableIsIndexedByEnumValue) {
    // Row i must hold the kind whose value is i, so that casting a kind to an index finds its own
    // row.
    for (std::size_t i = 0; i < error_kinds.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(error_kinds[i].kind), i);
    }
}

TEST(ErrorKind, WordsAndExitCodes) {
    // Several kinds share a code: 2 for config and confirmation, 4 for not found and unsupported,
    // and 5 for the three API-side kinds.
    struct Case { ErrorKind kind; std::string_view word; int code; };
    const Case cases[] = {
        {ErrorKind::GeneralError, "general_error", 1},
        {ErrorKind::ConfigError, "config_error", 2},
        {ErrorKind::ConfirmationRequired, "confirmation_required", 2},
        {ErrorKind::AuthError, "auth_error", 3},
        {ErrorKind::NotFound, "not_found", 4},
        {ErrorKind::Unsupported, "unsupported", 4},
        {ErrorKind::ClientError, "client_error", 5},
        {ErrorKind::RetryLater, "retry_later", 5},
        {ErrorKind::ApiError, "api_error", 5},
        {ErrorKind::Conflict, "conflict", 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kind_word(c.kind), c.word);
        EXPECT_EQ(exit_code(c.kind), c.code) << c.word;
    }
}

}  // namespace
}  // namespace quarn
