/*
 * Checks the one-line JSON error envelope: error_envelope_text renders kind, message and an
 * optional hint with keys in sorted order, and print_error_envelope writes that text plus a line
 * feed to standard error only.
 */
#include "output/error_envelope.hpp"

#include <gtest/gtest.h>

#include "support/output_capture.hpp"

namespace quarn {
namespace {

TEST(ErrorEnvelope, Texts) {
    struct Case {
        const char* kind;
        const char* message;
        std::optional<std::string_view> hint;
        const char* text;
    };
    // A hint is left out only when absent, so an empty hint is still written; quotes, line feeds
    // and control bytes are escaped, and an incomplete UTF-8 sequence is replaced rather than
    // copied.
    const Case cases[] = {
        {"not_found", "Device with MAC aa", std::nullopt,
         R"({"error":{"kind":"not_found","message":"Device with MAC aa"}})"},
        {"confirmation_required", "Destructive action 'block' requires confirmation.",
         "Re-run with --yes to confirm.",
         R"({"error":{"hint":"Re-run with --yes to confirm.","kind":"confirmation_required","message":"Destructive action 'block' requires confirmation."}})"},
        {"config_error", "m", "", R"({"error":{"hint":"","kind":"config_error","message":"m"}})"},
        {"api_error", "line one\n  Hint: try again", std::nullopt,
         R"({"error":{"kind":"api_error","message":"line one\n  Hint: try again"}})"},
        {"general_error",
         "Gr\xC3\xBC\xC3\x9F"
         "e \"q\" \x01",
         std::nullopt,
         "{\"error\":{\"kind\":\"general_error\",\"message\":\"Gr\xC3\xBC\xC3\x9F"
         "e \\\"q\\\" \\u0001\"}}"},
        {"general_error", "bad \xC3", std::nullopt,
         "{\"error\":{\"kind\":\"general_error\",\"message\":\"bad \xEF\xBF\xBD\"}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_envelope_text(c.kind, c.message, c.hint), c.text);
}

TEST(ErrorEnvelope, PrintedAsOneLineOnStandardError) {
    testing::OutputCapture capture;
    // Conflict is written as "conflict", and the message's line feed stays escaped so the envelope
    // is one line.
    print_error_envelope(ErrorKind::Conflict, "two\nlines");
    EXPECT_EQ(capture.out(), "");
    EXPECT_EQ(capture.err(), "{\"error\":{\"kind\":\"conflict\",\"message\":\"two\\nlines\"}}\n");
}

}  // namespace
}  // namespace quarn
