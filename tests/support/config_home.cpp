/*
 * Implements the test configuration home. clean_environment builds the variable map. ConfigHome
 * joins its temporary home with the relative config folder to place quarn/config.toml. env,
 * shell_env and run all start from that one environment, so a program, a shell line and run_quarn
 * see the same folders.
 */
#include "support/config_home.hpp"

#include "sim/sim.hpp"

namespace quarn::testing {

Environment clean_environment(const std::filesystem::path& home, const std::filesystem::path& config_folder) {
    Environment env = {
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", config_folder.string()},
        {"XDG_DATA_HOME", (home / ".local" / "share").string()},
    };
    // Every listed QUARN_ name maps to nullopt, which means unset.
    for (const char* name : quarn_variables) env[name] = std::nullopt;
    return env;
}

ConfigHome::ConfigHome(std::filesystem::path config_folder) : config_folder_(std::move(config_folder)) {}

std::filesystem::path ConfigHome::config_file() const {
    // For example, a home of /tmp/h with ".config" gives /tmp/h/.config/quarn/config.toml.
    return home_ / config_folder_ / "quarn" / "config.toml";
}

void ConfigHome::write_config(const std::string& text) const { write_file(config_file(), text); }

std::string ConfigHome::config() const { return read_file(config_file()); }

Environment ConfigHome::env() const { return clean_environment(path(), home_ / config_folder_); }

std::string ConfigHome::shell_env(const std::map<std::string, std::string>& more) const {
    std::string unset;
    std::string set;
    for (const auto& [name, value] : env()) {
        // Names the caller passes in `more` are skipped here and set at the end, so the caller's
        // value wins and no name appears twice.
        if (more.contains(name)) continue;
        if (value) {
            set += name + "=" + shell_quote(*value) + " ";
        } else {
            unset += "-u " + name + " ";
        }
    }
    for (const auto& [name, value] : more) set += name + "=" + shell_quote(value) + " ";
    return "env " + unset + set;
}

ProcessResult ConfigHome::run(const std::vector<std::string>& args, ProcessOptions options) const {
    // try_emplace keeps an XDG_CONFIG_HOME the caller already gave.
    options.env.try_emplace("XDG_CONFIG_HOME", (home_ / config_folder_).string());
    return run_quarn(args, path(), std::move(options));
}

std::string InitAnswers::text() const {
    std::string text = profile + "\n" + host + "\n" + api_key + "\n" + username + "\n";
    // The password line is written only after a non-empty username, matching the order of the
    // questions.
    if (!username.empty()) text += password + "\n";
    text += save + "\n";
    if (trust) text += *trust + "\n";
    return text;
}

InitAnswers init_answers_for(const sim::Sim& sim, std::string profile) {
    // The other answers keep their defaults, so save is "y" and no username or trust answer is
    // typed.
    return {.profile = std::move(profile), .host = sim.url(), .api_key = sim.options().api_key};
}

}  // namespace quarn::testing
