// QUARN_TRY and its variants: the one way a function hands a failed std::expected on to its caller.
//
//   QUARN_TRY(auto devices, list_devices(client));     // declares `devices` from the value
//   QUARN_TRY(envelope, decode(response));             // or assigns an existing variable
//   QUARN_TRY_VOID(write_flushed(out, text));          // std::expected<void, E>, or a value not needed
//   QUARN_TRY_MAP_ERROR(auto clients, list_clients(client), display_api_error);
//   QUARN_TRY_VOID_MAP_ERROR(check(reply), [](ApiError e) { return FailedRequest{std::move(e), {}}; });
//
// The expression is evaluated once, into a local of its own. When it failed, the enclosing function
// returns `std::unexpected(error)` (or `std::unexpected(convert(error))`), the error moved, not
// copied; otherwise the value is moved into the declaration. A macro, because only a macro can
// return from the calling function, and standard C++ has no expression form of it (no statement
// expressions under -Wpedantic). The error converter is the last argument, so a lambda in it may
// contain commas; an expression with a comma outside parentheses needs parentheses of its own.
// The _MAP_ERROR forms stand in for std::expected::transform_error, which g++ 12's library lacks.
#pragma once

#include <expected>
#include <utility>

#define QUARN_TRY_CAT_(a, b) a##b
#define QUARN_TRY_NAME_(n) QUARN_TRY_CAT_(quarn_try_result_, n)

#define QUARN_TRY_IMPL_(result, decl, expr, ...)                                             \
    auto result = (expr);                                                                    \
    if (!result.has_value()) return std::unexpected(__VA_ARGS__(std::move(result).error())); \
    decl = *std::move(result)

#define QUARN_TRY_VOID_IMPL_(expr, ...)                                                \
    do {                                                                               \
        if (auto quarn_try_result_ = (expr); !quarn_try_result_.has_value())           \
            return std::unexpected(__VA_ARGS__(std::move(quarn_try_result_).error())); \
    } while (false)

// Declares (or assigns) `decl` from the value of `expr`, or returns its error.
#define QUARN_TRY(decl, ...) QUARN_TRY_IMPL_(QUARN_TRY_NAME_(__COUNTER__), decl, (__VA_ARGS__), )

// Returns the error of `expr` if it failed; its value, if any, is dropped.
#define QUARN_TRY_VOID(...) QUARN_TRY_VOID_IMPL_((__VA_ARGS__), )

// As QUARN_TRY, returning `convert(error)` in place of the error.
#define QUARN_TRY_MAP_ERROR(decl, expr, ...) \
    QUARN_TRY_IMPL_(QUARN_TRY_NAME_(__COUNTER__), decl, expr, __VA_ARGS__)

// As QUARN_TRY_VOID, returning `convert(error)` in place of the error.
#define QUARN_TRY_VOID_MAP_ERROR(expr, ...) QUARN_TRY_VOID_IMPL_(expr, __VA_ARGS__)
