#include "commands/config_init.hpp"

#include "config/config_file.hpp"
#include "config/init_wizard.hpp"
#include "output/streams.hpp"
#include "output/style.hpp"

namespace quarn::commands {

std::string config_init_summary(const std::filesystem::path& path, const std::optional<std::string>& profile) {
    std::string text = "\n  " + check_mark() + " Configuration saved to " + path.string();
    if (profile) text += " (profile: " + *profile + ")";
    text += "\n\n  " + bold_text("Next steps") + ":\n";
    const std::string prefix = profile ? "quarn --profile " + *profile : std::string("quarn");
    const std::pair<std::string, const char*> steps[] = {
        {prefix + " system health", "# verify connectivity"},
        {prefix + " clients list", "# list connected clients"},
        {prefix + " devices list", "# list network devices"},
    };
    for (const auto& [command, comment] : steps) text += "    " + dim_text(command) + "   " + dim_text(comment) + "\n";
    text += "    " + dim_text("quarn completions zsh") + "  " + dim_text("# shell completions") + "\n";
    text += "\n";
    return text;
}

std::expected<void, ExitRequest> run_config_init(bool accept_invalid_certs, std::istream& in, std::ostream& out,
                                                 bool stdin_is_terminal) {
    auto path = config::config_path();
    if (!path) {
        write_stderr("Error: " + path.error() + "\n");
        return std::unexpected(ExitRequest{1});
    }
    auto outcome = config::run_init_wizard(in, out, *path, stdin_is_terminal, accept_invalid_certs);
    if (!outcome) {
        write_stderr("Error: " + outcome.error() + "\n");
        return std::unexpected(ExitRequest{2});
    }
    if (!*outcome) return {};  // the user declined to save; the wizard said "Cancelled."

    // CONNECTIVITY CHECK GOES HERE: once the API client exists, test the saved credentials
    // with one health request ("  Verifying credentials..."), offer to trust a controller
    // whose certificate failed verification (config::persist_accept_invalid_certs with the
    // outcome's profile) and test again. Whatever its result, the summary follows and the
    // command succeeds.

    write_stderr(config_init_summary(*path, (*outcome)->profile));
    return {};
}

}  // namespace quarn::commands
