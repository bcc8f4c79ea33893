/*
 * Runs `config init`. It finds the config path, runs the wizard, and, if a profile was saved,
 * tests the saved host and key with a health request. It always ends with a summary of next
 * commands. The test in verify_saved_settings loops only when the user trusts a certificate the
 * transport rejected. It then saves accept_invalid_certs and retries once with accept set to true,
 * so the question is asked at most once. Every test result is reported and advised on stderr, but
 * none of them fails the command.
 */
#include "commands/tools/config_init.hpp"

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"
#include "api/client/legacy_calls.hpp"
#include "config/atomic_write.hpp"
#include "config/config_file.hpp"
#include "config/init_wizard.hpp"
#include "output/confirm.hpp"
#include "output/streams.hpp"
#include "output/style.hpp"
#include "output/text.hpp"

namespace quarn::commands {

std::string config_init_summary(const std::filesystem::path& path,
                                const std::optional<std::string>& profile) {
    // With profile "home", the line ends "(profile: home)" and each suggested command starts
    // "quarn --profile home".
    std::string text = "\n  " + check_mark() + " Configuration saved to " + path.string();
    if (profile) text += " (profile: " + *profile + ")";
    text += "\n\n  " + bold_text("Next steps") + ":\n";
    const std::string prefix = profile ? "quarn --profile " + *profile : std::string("quarn");
    const std::pair<std::string, const char*> steps[] = {
        {prefix + " system health", "# verify connectivity"},
        {prefix + " clients list", "# list connected clients"},
        {prefix + " devices list", "# list network devices"},
    };
    for (const auto& [command, comment] : steps)
        text += "    " + dim_text(command) + "   " + dim_text(comment) + "\n";
    // The completions hint takes no profile prefix and has one space fewer before its comment.
    text += "    " + dim_text("quarn completions zsh") + "  " + dim_text("# shell completions") + "\n";
    text += "\n";
    return text;
}

namespace {

void advise(std::string_view advice) { write_stderr("  " + dim_text(advice) + "\n"); }

// The line starts with a single space because it continues the "Verifying credentials..." line.
void report_failure(std::string_view what, std::string_view text) {
    write_stderr(" " + cross_mark() + " " + std::string(what) + ": " + std::string(text) + "\n");
}

}  // namespace

void verify_saved_settings(const config::InitOutcome& outcome, const std::filesystem::path& path, bool accept,
                           std::istream& in, bool stdin_is_terminal) {
    // Only the trust path below reaches `continue`. It sets accept to true, so the certificate
    // branch cannot run on the second pass, and every other branch returns.
    for (;;) {
        // No line break: the result follows on the same line (stderr is unbuffered).
        write_stderr("  Verifying credentials...");
        // The client is built anew on each pass so that an updated accept takes effect.
        auto client = new_api_client(outcome.host, outcome.api_key, accept);
        if (!client) {
            report_failure("Failed to create client", display_api_error_for_text(client.error()));
            advise("Config saved. Check your settings and re-run 'quarn config init'.");
            return;
        }
        auto health = get_health(*client);
        if (health) {
            write_stderr(" " + check_mark() + " Connected\n");
            return;
        }
        const ApiError& error = health.error();
        if (const auto* auth = error.get<api_error::Auth>()) {
            report_failure("Authentication failed", sanitize_text(auth->text));
            advise("Config saved. Fix your API key and re-run 'quarn config init'.");
            return;
        }
        // Offered only when the transport itself could not verify the certificate, never
        // because some answer's text mentions one; once trusted, a second failure is reported
        // like any other, so the question comes at most once.
        if (!accept && stdin_is_terminal && is_certificate_error(error)) {
            write_stderr(" " + cross_mark() +
                         " certificate verification failed\n\n"
                         "  The controller's TLS certificate could not be verified.\n"
                         "  This is normal for Quarn controllers with self-signed certs.\n");
            if (!ask_yes_no(in, "  Trust this controller anyway? [y/N]: ")) {
                advise("Config saved. Set accept_invalid_certs to connect to this controller.");
                return;
            }
            // The setting is written to the file under the outcome's profile. If that fails, only
            // the failure is reported and no retry happens.
            if (auto saved = config::persist_accept_invalid_certs(path, outcome.profile); !saved) {
                report_failure("Failed to update config", saved.error());
                return;
            }
            advise("Saved accept_invalid_certs = true.");
            accept = true;
            continue;
        }
        report_failure("Connection failed", display_api_error_for_text(error));
        advise("Config saved. Check your host and re-run 'quarn config init'.");
        return;
    }
}

std::expected<void, ExitRequest> run_config_init(bool accept_invalid_certs, std::istream& in,
                                                 std::ostream& out, bool stdin_is_terminal) {
    // A missing config location exits with 1, before any prompt is shown.
    auto path = config::config_path();
    if (!path) {
        write_stderr("Error: " + path.error() + "\n");
        return std::unexpected(ExitRequest{1});
    }
    auto outcome = config::run_init_wizard(in, out, *path, stdin_is_terminal, accept_invalid_certs);
    if (!outcome) {
        write_stderr("Error: " + outcome.error() + "\n");
        // A wizard failure exits with 2. An empty outcome instead means the user declined to save.
        return std::unexpected(ExitRequest{2});
    }
    if (!*outcome) return {};  // the user declined to save; the wizard said "Cancelled."

    // Whatever the test finds, the file stays saved and the command succeeds.
    verify_saved_settings(**outcome, *path, accept_invalid_certs, in, stdin_is_terminal);
    // The summary is printed whatever the verification reported.
    write_stderr(config_init_summary(*path, (*outcome)->profile));
    return {};
}

}  // namespace quarn::commands
