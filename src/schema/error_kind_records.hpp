// The error kinds as the command schema describes them to agents: the kind word and exit code
// come from the ErrorKind table; whether a retry can help and the description are the schema's.
#pragma once

#include "base/error_kind.hpp"

#include <array>
#include <string_view>

namespace quarn::schema {

struct ErrorKindRecord {
    ErrorKind kind;
    bool retryable;
    std::string_view description;

    constexpr std::string_view word() const { return kind_word(kind); }
    constexpr int exit_code() const { return quarn::exit_code(kind); }
};

inline constexpr std::array<ErrorKindRecord, 10> error_kind_records{{
    {ErrorKind::GeneralError, false, "Unspecified error"},
    {ErrorKind::ConfigError, false, "Missing or invalid configuration (host/api-key not set)"},
    {ErrorKind::ConfirmationRequired, false,
     "Confirmation for a destructive command was not obtained: either --yes was omitted while "
     "stdin is not a terminal, or the operator declined at an interactive confirmation prompt"},
    {ErrorKind::AuthError, false, "Authentication or authorization failure (401/403)"},
    {ErrorKind::NotFound, false, "Requested resource not found (404)"},
    {ErrorKind::Unsupported, false,
     "The controller does not serve this endpoint at all. It either answered a JSON endpoint "
     "with something else, which is how Quarn OS reports an application it does not have, or "
     "rejected the endpoint itself, which is how Quarn Network reports one the firmware has "
     "dropped. Unlike not_found there is no other identifier or parameter worth trying"},
    {ErrorKind::ClientError, false,
     "API rejected the request itself (4xx other than 401/403/404/408/429). The request will "
     "not succeed unchanged, so retrying cannot help; the HTTP status is in the error message"},
    {ErrorKind::RetryLater, true,
     "API declined to serve the request now and invited a retry (429 rate limited, 408 request "
     "timeout). Back off and retry the same request"},
    {ErrorKind::ApiError, true, "API returned a server-side error (5xx). May be transient"},
    {ErrorKind::Conflict, false,
     "The request cannot succeed against the resource's current state, rejected locally before "
     "any API call: an ambiguous match, or a precondition the target does not meet"},
}};

// Same kinds in the same order as the ErrorKind table, so the two can never disagree.
static_assert([] {
    for (std::size_t i = 0; i < error_kind_records.size(); ++i) {
        if (error_kind_records[i].kind != error_kinds[i].kind) return false;
    }
    return error_kind_records.size() == error_kinds.size();
}());

}  // namespace quarn::schema
