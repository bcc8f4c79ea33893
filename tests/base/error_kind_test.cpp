/*
 * Checks the error-kind table: each entry sits at the index of its own enum value, and each kind's
 * word and exit code stay fixed. The word and code checks run at compile time.
 */
#include "base/error_kind.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// The loop confirms each entry sits at the index of its own kind, so the table can be indexed by
// the enum value directly.
TEST(ErrorKind, TableIsIndexedByEnumValue) {
    for (std::size_t i = 0; i < error_kinds.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(error_kinds[i].kind), i);
    }
}

// The words and exit codes are what scripts see: a change is a compile error here.
static_assert(kind_word(ErrorKind::GeneralError) == "general_error" &&
              exit_code(ErrorKind::GeneralError) == 1);
// Several kinds share an exit code: config and confirmation share 2, not-found and unsupported
// share 4, and the client, retry and API kinds share 5.
static_assert(kind_word(ErrorKind::ConfigError) == "config_error" && exit_code(ErrorKind::ConfigError) == 2);
static_assert(kind_word(ErrorKind::ConfirmationRequired) == "confirmation_required" &&
              exit_code(ErrorKind::ConfirmationRequired) == 2);
static_assert(kind_word(ErrorKind::AuthError) == "auth_error" && exit_code(ErrorKind::AuthError) == 3);
static_assert(kind_word(ErrorKind::NotFound) == "not_found" && exit_code(ErrorKind::NotFound) == 4);
static_assert(kind_word(ErrorKind::Unsupported) == "unsupported" && exit_code(ErrorKind::Unsupported) == 4);
static_assert(kind_word(ErrorKind::ClientError) == "client_error" && exit_code(ErrorKind::ClientError) == 5);
static_assert(kind_word(ErrorKind::RetryLater) == "retry_later" && exit_code(ErrorKind::RetryLater) == 5);
static_assert(kind_word(ErrorKind::ApiError) == "api_error" && exit_code(ErrorKind::ApiError) == 5);
static_assert(kind_word(ErrorKind::Conflict) == "conflict" && exit_code(ErrorKind::Conflict) == 6);

}  // namespace
}  // namespace quarn
