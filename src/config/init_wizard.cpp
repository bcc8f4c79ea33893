/*
 * Runs the `config init` dialogue: it loads any existing TOML for defaults, asks in turn for
 * profile, host, API key, username and password, shows a masked summary, and on a yes builds the
 * document, creates the folder and writes it atomically. Every question goes through prompt_line
 * or prompt_secret, which flush the prompt, reject input that is not UTF-8 and turn stream
 * failures into text. A failure at any step returns its message at once, and nothing is written
 * before the confirmation. The other helpers trim by Unicode white space, mask secrets by
 * character count and create folders owner-only.
 */
#include "config/init_wizard.hpp"

#include "base/try.hpp"
#include "config/atomic_write.hpp"
#include "config/config_file.hpp"
#include "config/profile_table.hpp"
#include "config/toml_document.hpp"
#include "platform/os_error.hpp"
#include "platform/secret_prompt.hpp"
#include "platform/unicode.hpp"

#include <sys/stat.h>
#include <toml++/toml.h>
#include <unictype.h>
#include <unistr.h>
#include <cerrno>
#include <vector>

namespace quarn::config {

namespace {

using Result = std::expected<void, std::string>;

std::string stream_error(const char* what) {
    // errno picks between an OS error and a plain stream failure; callers clear it first so an
    // older errno is not reported.
    return errno != 0 ? platform::os_error_text(errno) : std::string(what);
}

Result emit(std::ostream& out, std::string_view text) {
    errno = 0;
    out << text;
    // Flushing makes the prompt visible before input is read.
    out.flush();
    // The stream test catches both failbit and badbit.
    if (!out) return std::unexpected(stream_error("failed to write output"));
    return {};
}

const std::uint8_t* bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Uses the Unicode White_Space property, so non-ASCII spaces are trimmed too.
bool is_white_space(ucs4_t c) { return uc_is_property_white_space(c); }

// Trims Unicode white space at both ends (the line end included).
std::string trim(std::string_view text) {
    const std::uint8_t* begin = bytes(text);
    const std::uint8_t* end = begin + text.size();
    while (begin < end) {
        ucs4_t c = 0;
        // u8_mbtouc gives the byte length of the character it decoded; the scan stops at the first
        // character that is not white space.
        int n = u8_mbtouc(&c, begin, static_cast<std::size_t>(end - begin));
        if (!is_white_space(c)) break;
        begin += n;
    }
    while (end > begin) {
        ucs4_t c = 0;
        // u8_prev steps back one character from `end` and returns its start, or null when no valid
        // character ends there. Example: "  abc\r\n" trims to "abc".
        const std::uint8_t* previous = u8_prev(&c, end, begin);
        if (previous == nullptr) break;  // invalid UTF-8 at the end: keep it
        if (!is_white_space(c)) break;
        end = previous;
    }
    return std::string(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

// Byte offsets at which each character (Unicode scalar value) starts.
std::vector<std::size_t> character_starts(std::string_view text) {
    std::vector<std::size_t> starts;
    const std::uint8_t* p = bytes(text);
    std::size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        ucs4_t c = 0;
        int n = u8_mbtouc(&c, p + i, text.size() - i);
        // Stepping at least one byte keeps the loop moving on bad input. Example: "aé" (é is two
        // bytes) gives {0, 1}.
        i += static_cast<std::size_t>(n > 0 ? n : 1);
    }
    return starts;
}

std::string lowercase(std::string_view text) { return platform::to_lower(text); }

// Answers end up in the TOML file, which holds UTF-8 only: a line of other bytes is a read
// failure, never an answer (the TOML writer would silently turn its bytes into other characters).
constexpr const char* not_utf8 = "stream did not contain valid UTF-8";

}  // namespace

std::expected<std::string, std::string> prompt_line(std::istream& in, std::ostream& out,
                                                    std::string_view prompt) {
    QUARN_TRY_VOID(emit(out, prompt));
    std::string line;
    errno = 0;
    std::getline(in, line);
    // Only bad() counts as failure; end of input or an empty line still returns a line, possibly
    // empty.
    if (in.bad()) return std::unexpected(stream_error("failed to read input"));
    if (!platform::is_valid_utf8(line)) return std::unexpected(std::string(not_utf8));
    // Trimming also drops the carriage return of a CRLF line.
    return trim(line);  // at the end of input the line is simply empty
}

std::expected<std::string, std::string> prompt_secret(std::istream& in, std::ostream& out,
                                                      std::string_view prompt, bool stdin_is_terminal) {
    // With piped input there is no echo to hide, so the line is read and trimmed like any other
    // answer.
    if (!stdin_is_terminal) return prompt_line(in, out, prompt);
    QUARN_TRY_VOID(emit(out, prompt));
    // A secret read from a terminal is not trimmed.
    QUARN_TRY_MAP_ERROR(auto secret, platform::read_secret_line(in),
                        [](const std::string& error) { return "Failed to read secret: " + error; });
    if (!platform::is_valid_utf8(secret))
        return std::unexpected(std::string("Failed to read secret: ") + not_utf8);
    return secret;
}

std::string mask_secret(std::string_view secret) {
    const std::vector<std::size_t> starts = character_starts(secret);
    // Counting characters rather than bytes avoids cutting a multi-byte character. A secret of 8
    // or fewer characters is hidden completely.
    if (starts.size() <= 8) return "****";
    // Example: "abcdefghij" has 10 characters and gives "abcd…ghij".
    std::string masked(secret.substr(0, starts[4]));
    masked += "\u2026";
    masked += secret.substr(starts[starts.size() - 4]);
    return masked;
}

std::expected<void, std::string> create_private_folders(const std::filesystem::path& folder) {
    // An empty path, as for a target with no folder part, needs nothing created.
    if (folder.empty()) return {};
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // EEXIST covers folders that already exist, including the root "/", and these keep their
        // rights; mode 0700 applies only to new folders and is still reduced by the umask.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return std::unexpected(platform::os_error_text(errno));
    }
    struct stat info {};
    // EEXIST also occurs when a file has the name, so the final path is checked to be a folder.
    if (::stat(folder.c_str(), &info) != 0) return std::unexpected(platform::os_error_text(errno));
    if (!S_ISDIR(info.st_mode)) return std::unexpected(platform::os_error_text(ENOTDIR));
    return {};
}

std::expected<std::optional<InitOutcome>, std::string> run_init_wizard(std::istream& in, std::ostream& out,
                                                                       const std::filesystem::path& path,
                                                                       bool stdin_is_terminal,
                                                                       bool accept_invalid_certs) {
    // 1. The existing document, if any; an unreadable or non-UTF-8 file counts as absent.
    std::optional<toml::table> document;
    // A file that cannot be read, or is not UTF-8, leaves `document` empty without a warning; only
    // invalid TOML is reported.
    if (auto text = read_utf8_file(path)) {
        auto parsed = parse_toml(*text);
        if (parsed) {
            document = std::move(*parsed);
        } else {
            QUARN_TRY_VOID(emit(out, "Warning: Existing config at " + path.string() +
                                         " is invalid TOML: " + parsed.error() + "\n"));
            QUARN_TRY_VOID(emit(out, "A new config will be created.\n\n"));
        }
    }

    // 2. Profile name.
    QUARN_TRY(const auto profile_answer, prompt_line(in, out, "Profile name (leave empty for default): "));
    std::optional<std::string> profile;
    // An empty answer selects the root keys as the default profile.
    if (!profile_answer.empty()) profile = profile_answer;

    // 3. Defaults: never the root's values for a named profile.
    ProfileSettings defaults;
    if (document) {
        if (!profile) {
            // A named profile missing from the file gives no defaults at all.
            defaults = read_profile_table(*document);
        } else if (const toml::table* profiles = document->get_as<toml::table>("profiles")) {
            if (const toml::table* table = profiles->get_as<toml::table>(*profile))
                defaults = read_profile_table(*table);
        }
    }

    // 4. Host.
    std::string host_prompt = defaults.host ? "Controller host [" + *defaults.host + "]: "
                                            : std::string("Controller host (e.g., https://quarn.local): ");
    QUARN_TRY(const auto host_answer, prompt_line(in, out, host_prompt));
    std::string host;
    // A typed answer wins; an empty answer keeps the default; with neither, the wizard stops
    // before asking for the key.
    if (!host_answer.empty()) {
        host = host_answer;
    } else if (defaults.host) {
        host = *defaults.host;
    } else {
        return std::unexpected(std::string("Host is required"));
    }

    // 5. API key.
    std::string key_prompt =
        defaults.api_key ? "API key [" + mask_secret(*defaults.api_key) + "]: " : std::string("API key: ");
    QUARN_TRY(const auto key_answer, prompt_secret(in, out, key_prompt, stdin_is_terminal));
    std::string api_key;
    if (!key_answer.empty()) {
        api_key = key_answer;
        // The hint about creating keys is shown only when there was no earlier key.
        if (!defaults.api_key)
            QUARN_TRY_VOID(emit(out, "  Create API keys at: Quarn Network \u2192 Settings \u2192 API\n"));
    } else if (defaults.api_key) {
        api_key = *defaults.api_key;
    } else {
        return std::unexpected(std::string("API key is required"));
    }

    // 6-8. Protect credentials.
    QUARN_TRY_VOID(emit(out, "\n"));
    QUARN_TRY_VOID(emit(out, "Protect direct API credentials (optional, for --full camera details):\n"));
    std::string user_prompt = defaults.username ? "Username [" + *defaults.username + "]: "
                                                : std::string("Username (leave empty to skip): ");
    QUARN_TRY(const auto user_answer, prompt_line(in, out, user_prompt));
    // An empty answer keeps the default username, so the wizard cannot clear an existing one.
    std::optional<std::string> username = defaults.username;
    if (!user_answer.empty()) username = user_answer;

    std::optional<std::string> password;
    // The password is asked only when a username exists; otherwise it stays absent.
    if (username) {
        std::string password_prompt = defaults.password ? "Password [****]: " : "Password: ";
        QUARN_TRY(const auto password_answer, prompt_secret(in, out, password_prompt, stdin_is_terminal));
        password = password_answer.empty() ? defaults.password : std::optional<std::string>(password_answer);
    }

    // 9. No question: the file's or the command line's trust carries over.
    const bool accept = defaults.accept_invalid_certs || accept_invalid_certs;

    // 10. Summary.
    std::string summary = "\nConfiguration";
    if (profile) summary += " (profile: " + *profile + ")";
    summary += ":\n";
    summary += "  host     = " + host + "\n";
    summary += "  api_key  = " + mask_secret(api_key) + "\n";
    if (username) summary += "  username = " + *username + "\n";
    if (password) summary += "  password = ****\n";
    if (accept) summary += "  accept_invalid_certs = true\n";
    summary += "  path     = " + path.string() + "\n";
    QUARN_TRY_VOID(emit(out, summary));

    // 11. Confirmation.
    QUARN_TRY(const auto confirm, prompt_line(in, out, "\nSave? (y/n): "));
    // Lowercasing accepts "Y" and "YES"; any other answer, including an empty one at end of input,
    // cancels.
    const std::string answer = lowercase(confirm);
    if (answer != "y" && answer != "yes") {
        QUARN_TRY_VOID(emit(out, "Cancelled.\n"));
        // A cancel writes nothing and creates no folder.
        return std::optional<InitOutcome>{};
    }

    // 12. The document to save.
    toml::table root = document ? std::move(*document) : toml::table{};
    if (profile) {
        toml::node* profiles = root.get("profiles");
        if (profiles == nullptr) profiles = &root.insert("profiles", toml::table{}).first->second;
        // This check comes after the confirmation, so the user may say yes and still get this
        // error with nothing written.
        if (!profiles->is_table())
            return std::unexpected(std::string("'profiles' key exists but is not a table"));
        // A named profile's section is rebuilt from scratch and replaces the old one, so keys the
        // wizard does not ask about are dropped; at the root only the asked keys change.
        toml::table section;
        section.insert("host", host);
        section.insert("api_key", api_key);
        if (username) section.insert("username", *username);
        if (password) section.insert("password", *password);
        if (accept) section.insert("accept_invalid_certs", true);
        profiles->as_table()->insert_or_assign(*profile, std::move(section));
    } else {
        root.insert_or_assign("host", host);
        root.insert_or_assign("api_key", api_key);
        if (username) root.insert_or_assign("username", *username);
        if (password) root.insert_or_assign("password", *password);
        if (accept) {
            root.insert_or_assign("accept_invalid_certs", true);
        } else {
            root.erase("accept_invalid_certs");
        }
    }

    // 13-15. Folder, text, atomic write.
    QUARN_TRY_VOID_MAP_ERROR(create_private_folders(path.parent_path()), [](const std::string& error) {
        return "Failed to create config directory: " + error;
    });
    QUARN_TRY_MAP_ERROR(const auto text, serialize_toml(root),
                        [](const std::string& error) { return "Failed to serialize config: " + error; });
    QUARN_TRY_VOID(write_config_atomic(path, text));

    // The outcome returns the saved host, key and profile to the caller.
    return std::optional<InitOutcome>(InitOutcome{host, api_key, profile});
}

}  // namespace quarn::config
