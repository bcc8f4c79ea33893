// Test helpers for runs that set up or read quarn's configuration: a temporary home whose
// config folder holds config.toml, the clean environment that points quarn there (for a
// program, a shell command line or this process), and the answers `config init` reads.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::sim {
class Sim;
}

namespace quarn::testing {

using Environment = std::map<std::string, std::optional<std::string>>;

// A clean environment: every QUARN_ variable unset, HOME at `home`, XDG_CONFIG_HOME at
// `config_folder` and XDG_DATA_HOME at home/.local/share, so no machine configuration is read.
Environment clean_environment(const std::filesystem::path& home, const std::filesystem::path& config_folder);

// A fresh home folder, removed at the end of the scope. Nothing is created in it: the program
// under test makes its config folder itself.
class ConfigHome {
  public:
    // `config_folder` is XDG_CONFIG_HOME, relative to the home folder; one apart from ".config"
    // shows that a run follows XDG_CONFIG_HOME rather than HOME.
    explicit ConfigHome(std::filesystem::path config_folder = ".config");

    const std::filesystem::path& path() const { return home_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return home_ / child; }

    std::filesystem::path config_file() const;  // <config folder>/quarn/config.toml
    void write_config(const std::string& text) const;
    std::string config() const;  // config.toml as written, empty when there is none

    Environment env() const;
    // The same environment as a command-line prefix ("env -u QUARN_HOST ... HOME=... "), with
    // `more` variables set after it.
    std::string shell_env(const std::map<std::string, std::string>& more = {}) const;
    // The quarn binary of this build in this environment, `options.env` applied on top.
    ProcessResult run(const std::vector<std::string>& args, ProcessOptions options = {}) const;

  private:
    TempFolder home_;
    std::filesystem::path config_folder_;
};

// Variables set (or unset, for nullopt) in this process for one scope.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const Environment& values) {
        for (const auto& [name, value] : values) vars_.emplace_back(name, value);
    }

  private:
    std::deque<ScopedEnv> vars_;
};

// The answers `config init` reads, one a line, in the order it asks.
struct InitAnswers {
    std::string profile{};   // empty: the default profile
    std::string host{};      // empty: the one already saved
    std::string api_key{};   // empty: the one already saved
    std::string username{};  // empty: none, and no password question (a saved one asks it)
    std::string password{};
    std::string save = "y";
    std::optional<std::string> trust{};  // the answer to the certificate question, when typed

    std::string text() const;
};

// Answers that point `config init` at the simulated controller with its key.
InitAnswers init_answers_for(const sim::Sim& sim, std::string profile = "");

}  // namespace quarn::testing
