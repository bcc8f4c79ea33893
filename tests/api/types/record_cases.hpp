// Table-driven checks for record readers: each case is a body and either the record it reads
// as or the failure text, whose position is found from a marker in the body.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/types/record.hpp"

namespace quarn::api::testing {

// A failure positioned just past `marker` in the body (its first occurrence, or its last), or
// at the body's end when the marker is empty.
struct Failure {
    std::string message;
    std::string marker{};
    bool last = false;
};

template <class T>
struct Case {
    std::string body;
    std::variant<T, Failure> expected;
};

inline std::string failure_text(std::string_view body, const Failure& f) {
    std::size_t end = body.size();
    if (!f.marker.empty()) {
        const std::size_t at = f.last ? body.rfind(f.marker) : body.find(f.marker);
        if (at == std::string_view::npos) return "marker not in body: " + f.marker;
        end = at + f.marker.size();
    }
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (body[i] == '\n') ++line, line_start = i + 1;
    return f.message + " at line " + std::to_string(line) + " column " + std::to_string(end - line_start);
}

template <class T>
void check_cases(const std::vector<Case<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto got = read_document<T>(c.body);
        if (const auto* want = std::get_if<T>(&c.expected)) {
            ASSERT_TRUE(got.has_value()) << got.error().to_string();
            EXPECT_TRUE(*got == *want);
        } else {
            ASSERT_FALSE(got.has_value()) << "read, but should fail";
            EXPECT_EQ(got.error().to_string(), failure_text(c.body, std::get<Failure>(c.expected)));
        }
    }
}

}  // namespace quarn::api::testing
