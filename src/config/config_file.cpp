/*
 * Finds the configuration file, reads one profile table into ProfileSettings, and guards the two
 * required connection values. Loading never fails: a missing folder or file, bad UTF-8 or invalid
 * TOML all give default settings, and only a missing named profile is reported as a warning. The
 * require_ functions either pass a value through or print set-up guidance and ask for exit code 2.
 */
#include "config/config_file.hpp"

#include "config/profile_table.hpp"
#include "config/toml_document.hpp"
#include "platform/known_folders.hpp"

#include <toml++/toml.h>
#include <ostream>

namespace quarn::config {

std::expected<std::filesystem::path, std::string> config_path() {
    auto folder = platform::config_folder();
    if (!folder) return std::unexpected(std::string("Could not determine config directory"));
    // Appends "quarn/config.toml" to the platform's config folder.
    return *folder / "quarn" / "config.toml";
}

ProfileSettings read_profile_table(const toml::table& table) {
    ProfileSettings settings;
    auto text = [&](const char* key) -> std::optional<std::string> {
        // value_exact accepts only a TOML string, so a number stored under "host" reads as absent.
        if (auto value = table[key].value_exact<std::string>()) return *value;
        return std::nullopt;
    };
    settings.host = text("host");
    settings.api_key = text("api_key");
    settings.username = text("username");
    settings.password = text("password");
    // Only a boolean true turns this on; a string "true" or any other type gives false.
    settings.accept_invalid_certs = table["accept_invalid_certs"].value_exact<bool>().value_or(false);
    return settings;
}

ProfileSettings load_profile_from(const std::filesystem::path& path,
                                  const std::optional<std::string>& profile, std::ostream& warnings) {
    auto text = read_utf8_file(path);
    // Read and parse failures return defaults without a message.
    if (!text) return {};
    auto document = parse_toml(*text);
    if (!document) return {};
    // The root table also holds `profiles`, but only the five known keys are read from it.
    if (!profile) return read_profile_table(*document);
    // A missing `profiles` table, a missing profile, or a profile that is not a table all fall
    // through to the warning.
    if (const toml::table* profiles = document->get_as<toml::table>("profiles")) {
        if (const toml::table* table = profiles->get_as<toml::table>(*profile))
            return read_profile_table(*table);
    }
    // Flushed so the warning appears before any later output.
    warnings << "Warning: Profile '" << *profile << "' not found in config\n" << std::flush;
    return {};
}

ProfileSettings load_profile(const std::optional<std::string>& profile, std::ostream& warnings) {
    auto path = config_path();
    if (!path) return {};
    return load_profile_from(*path, profile, warnings);
}

std::expected<std::string, ExitRequest> require_host(const std::optional<std::string>& host,
                                                     std::ostream& err) {
    // Only absence fails; an empty string is returned as it is.
    if (host) return *host;
    err << "Error: No host specified.\n"
           "\n"
           "  Run 'quarn config init' for interactive setup, or:\n"
           "  - Set QUARN_HOST environment variable\n"
           "  - Use --host flag\n"
        << std::flush;
    return std::unexpected(ExitRequest{2});
}

std::expected<std::string, ExitRequest> require_api_key(const std::optional<std::string>& api_key,
                                                        std::ostream& err) {
    if (api_key) return *api_key;
    err << "Error: No API key specified.\n"
           "\n"
           "  Run 'quarn config init' for interactive setup, or:\n"
           "  - Set QUARN_API_KEY environment variable\n"
           "  - Use --api-key flag\n"
           "\n"
           "  Generate an API key in Quarn Settings > API\n"
        << std::flush;
    return std::unexpected(ExitRequest{2});
}

}  // namespace quarn::config
