// Test helpers: an environment variable set (or unset) for one scope, the QUARN_ variables
// for one scope, a fresh temporary folder removed with everything in it at the end of the
// scope, and the per-user folders (HOME and the XDG ones) pointed into such a folder.
#pragma once

#include <unistd.h>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace quarn::testing {

class ScopedEnv {
  public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// The environment variables that the command line reads.
inline constexpr std::array<const char*, 6> quarn_variables{
    "QUARN_HOST",   "QUARN_API_KEY", "QUARN_USERNAME", "QUARN_PASSWORD", "QUARN_ACCEPT_INVALID_CERTS",
    "QUARN_PROFILE"};

// For one scope: the QUARN_ variables named in `values` set, every other one unset.
class ScopedQuarnEnv {
  public:
    explicit ScopedQuarnEnv(const std::map<std::string, std::string>& values = {}) {
        for (const char* name : quarn_variables) {
            auto it = values.find(name);
            vars_.emplace_back(name,
                               it == values.end() ? std::nullopt : std::optional<std::string>(it->second));
        }
    }

  private:
    std::deque<ScopedEnv> vars_;
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

  private:
    std::filesystem::path path_;
};

// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME for one scope: each known one is "home", "config"
// or "data" inside `root`, each unknown one unset, so a test never sees the machine's own.
class ScopedUserFolders {
  public:
    struct Known {
        bool home = false;
        bool config = false;
        bool data = false;
    };
    ScopedUserFolders(const TempFolder& root, Known known)
        : home_("HOME", in(root, known.home, "home")),
          config_("XDG_CONFIG_HOME", in(root, known.config, "config")),
          data_("XDG_DATA_HOME", in(root, known.data, "data")) {}

  private:
    static std::optional<std::string> in(const TempFolder& root, bool known, const char* name) {
        if (!known) return std::nullopt;
        return (root / name).string();
    }

    ScopedEnv home_, config_, data_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quarn::testing
