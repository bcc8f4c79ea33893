/*
 * Tests the QUARN_TRY family of macros, which unwrap a std::expected or make the enclosing
 * function return its error. The plain form binds the value to a new declaration or assigns it to
 * an existing variable. The VOID form only checks for failure. The MAP_ERROR forms convert the
 * error through a callable before returning it. The cases show that the argument is evaluated once
 * and that values and errors are moved, never copied. They also show that the void form acts as a
 * single statement.
 */
#include "base/try.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn {
namespace {

using Result = std::expected<int, std::string>;

Result doubled(Result in) {
    // On failure the function returns the error here, so the doubling never runs.
    QUARN_TRY(const int value, std::move(in));
    return value * 2;
}

Result assigned(Result in) {
    // The -1 is overwritten on success. On failure the function returns before value + 1, so the
    // -1 is never seen.
    int value = -1;
    QUARN_TRY(value, std::move(in));
    return value + 1;
}

Result bound_by_reference(Result in) {
    // Binding by reference works because the macro keeps the unwrapped result alive as a local for
    // the rest of the function.
    QUARN_TRY(const auto& value, std::move(in));
    return value;
}

std::expected<void, std::string> checked(Result in) {
    QUARN_TRY_VOID(std::move(in));
    return {};
}

std::expected<std::size_t, std::string> prefixed(Result in) {
    // The error goes from text to prefixed text, and the value is converted to size_t only on the
    // success path.
    QUARN_TRY_MAP_ERROR(const int value, std::move(in),
                        [](const std::string& error) { return "Failed to read: " + error; });
    return static_cast<std::size_t>(value);
}

std::expected<void, std::size_t> void_mapped(std::expected<void, std::string> in) {
    // The error changes type, from text to its length.
    QUARN_TRY_VOID_MAP_ERROR(std::move(in), [](const std::string& error) { return error.size(); });
    return {};
}

// Two failures in one function: each use gets its own local, and the first failure wins.
Result summed(Result a, Result b) {
    QUARN_TRY(const int first, std::move(a));
    QUARN_TRY(const int second, std::move(b));
    return first + second;
}

TEST(Try, PassesValueOrPropagatesErrorUnchanged) {
    struct Case {
        const char* name;
        Result input;
        Result doubled;
        Result assigned;
        std::expected<void, std::string> checked;
        std::expected<std::size_t, std::string> prefixed;
    };
    // An empty error text is still an error: it passes through unchanged, or gains only the prefix
    // when mapped.
    const std::vector<Case> cases{
        {"value", 21, 42, 22, {}, 21},
        {"zero", 0, 0, 1, {}, 0},
        {"error", std::unexpected("boom"), std::unexpected("boom"), std::unexpected("boom"),
         std::unexpected("boom"), std::unexpected("Failed to read: boom")},
        {"empty error", std::unexpected(""), std::unexpected(""), std::unexpected(""), std::unexpected(""),
         std::unexpected("Failed to read: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doubled(c.input), c.doubled);
        EXPECT_EQ(assigned(c.input), c.assigned);
        EXPECT_EQ(bound_by_reference(c.input), c.input);
        EXPECT_EQ(checked(c.input), c.checked);
        EXPECT_EQ(prefixed(c.input), c.prefixed);
    }
}

// Each case feeds summed two inputs and expects either their sum or the first error.
TEST(Try, FirstFailureWins) {
    struct Case {
        Result a;
        Result b;
        Result sum;
    };
    const std::vector<Case> cases{
        {1, 2, 3},
        {std::unexpected("a"), 2, std::unexpected("a")},
        {1, std::unexpected("b"), std::unexpected("b")},
        {std::unexpected("a"), std::unexpected("b"), std::unexpected("a")},
    };
    for (const Case& c : cases) EXPECT_EQ(summed(c.a, c.b), c.sum);
}

TEST(Try, VoidResultWithConvertedError) {
    EXPECT_EQ(void_mapped({}), (std::expected<void, std::size_t>{}));
    // "four" maps to its length, 4.
    EXPECT_EQ(void_mapped(std::unexpected("four")), (std::expected<void, std::size_t>(std::unexpect, 4)));
}

// Move-only values and errors pass through without a copy (a copy would not compile).
std::expected<int, std::unique_ptr<int>> unwrapped(
    std::expected<std::unique_ptr<int>, std::unique_ptr<int>> in) {
    // unique_ptr is move-only, so this compiles only if the macro moves the value out.
    QUARN_TRY(auto pointer, std::move(in));
    return *pointer;
}

std::expected<void, std::unique_ptr<int>> void_move_only(std::expected<void, std::unique_ptr<int>> in) {
    QUARN_TRY_VOID(std::move(in));
    return {};
}

TEST(Try, MoveOnlyValueAndError) {
    EXPECT_EQ(unwrapped(std::make_unique<int>(7)), 7);

    auto error = std::make_unique<int>(9);
    int* const address = error.get();
    auto failed = unwrapped(std::unexpected(std::move(error)));
    ASSERT_FALSE(failed.has_value());
    // Comparing raw addresses shows the error's heap object was moved through, not recreated.
    EXPECT_EQ(failed.error().get(), address);  // the very same object, moved through

    auto void_error = std::make_unique<int>(3);
    int* const void_address = void_error.get();
    auto void_failed = void_move_only(std::unexpected(std::move(void_error)));
    ASSERT_FALSE(void_failed.has_value());
    EXPECT_EQ(void_failed.error().get(), void_address);
    EXPECT_TRUE(void_move_only({}).has_value());
}

// Counts copies and moves, so a propagated error or value is seen to be moved, never copied.
struct Counted {
    int copies = 0;
    int moves = 0;
    Counted() = default;
    Counted(const Counted& other) : copies(other.copies + 1), moves(other.moves) {}
    Counted(Counted&& other) noexcept : copies(other.copies), moves(other.moves + 1) {}
    Counted& operator=(const Counted&) = delete;
    Counted& operator=(Counted&&) = delete;
};

std::expected<Counted, Counted> counted_through(std::expected<Counted, Counted> in) {
    QUARN_TRY(auto value, std::move(in));
    return value;
}

TEST(Try, NeverCopies) {
    // Moves are allowed and not checked; only the copy count must stay zero on both paths.
    EXPECT_EQ(counted_through(Counted{}).value().copies, 0);
    EXPECT_EQ(counted_through(std::unexpected(Counted{})).error().copies, 0);
}

// Each macro form calls produce once for a value and once for an error, so the counter rises by
// exactly one per use.
TEST(Try, EvaluatesExpressionOnce) {
    struct Case {
        const char* name;
        Result produced;
    };
    const std::vector<Case> cases{{"value", 5}, {"error", std::unexpected("no")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto produce = [&] {
            ++calls;
            return c.produced;
        };
        auto through = [&]() -> Result {
            QUARN_TRY(const int value, produce());
            return value;
        };
        auto through_void = [&]() -> std::expected<void, std::string> {
            QUARN_TRY_VOID(produce());
            return {};
        };
        auto through_mapped = [&]() -> Result {
            QUARN_TRY_MAP_ERROR(const int value, produce(), [](std::string e) { return e; });
            return value;
        };
        auto through_void_mapped = [&]() -> std::expected<void, std::string> {
            QUARN_TRY_VOID_MAP_ERROR(produce(), [](std::string e) { return e; });
            return {};
        };
        EXPECT_EQ(through(), c.produced);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(through_void().has_value(), c.produced.has_value());
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(through_mapped(), c.produced);
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(through_void_mapped().has_value(), c.produced.has_value());
        EXPECT_EQ(calls, 4);
    }
}

// The void form is one statement, so it can stand as the body of an if with an else.
std::expected<int, std::string> branch(bool check, Result in) {
    // With no braces, the else binds correctly only if the macro expands to one statement.
    if (check)
        QUARN_TRY_VOID(std::move(in));
    else
        return 0;
    return 1;
}

TEST(Try, VoidFormIsOneStatement) {
    EXPECT_EQ(branch(false, std::unexpected("x")), 0);
    EXPECT_EQ(branch(true, 3), 1);
    // The error leaves through the macro before the final return 1.
    EXPECT_EQ(branch(true, std::unexpected("x")), (std::expected<int, std::string>(std::unexpected("x"))));
}

}  // namespace
}  // namespace quarn
