// The configuration file as the real program reads it when it is no ordinary small file: a
// device, a named pipe, a folder, a huge or endless file. Each counts as a file that cannot
// be read (empty settings, silently), and reading never hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t one_mib = 1024 * 1024;

const std::string no_host = "Error: No host specified.\n";

// A valid file naming the controller, padded with a comment to exactly `size` bytes.
std::string settings_of_size(const sim::Sim& sim, std::size_t size) {
    std::string text = "host = \"" + sim.url() + "\"\napi_key = \"" + sim.options().api_key + "\"\n";
    text += "[profiles.lab]\nhost = \"" + sim.url() + "\"\napi_key = \"" + sim.options().api_key + "\"\n#";
    text += std::string(size - text.size() - 1, 'x');
    return text + "\n";
}

TEST(ConfigFileProgram, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    sim::Sim sim;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // makes config.toml at the path
        bool read;
    };
    const Case cases[] = {
        {"a small file", [&](const fs::path& p) { write_file(p, settings_of_size(sim, 200)); }, true},
        {"exactly 1 MiB", [&](const fs::path& p) { write_file(p, settings_of_size(sim, one_mib)); }, true},
        {"a link to a small file",
         [&](const fs::path& p) {
             write_file(p.parent_path() / "real.toml", settings_of_size(sim, 200));
             fs::create_symlink("real.toml", p);
         },
         true},
        {"one byte over 1 MiB", [&](const fs::path& p) { write_file(p, settings_of_size(sim, one_mib + 1)); },
         false},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false},
        {"a named pipe without a writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a 4 GiB sparse file",
         [](const fs::path& p) {
             write_file(p, "");
             fs::resize_file(p, 4ull * 1024 * one_mib);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigHome home;
        const fs::path path = home.config_file();
        fs::create_directories(path.parent_path());
        c.make(path);
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"devices", "list"}, {"--profile", "lab", "devices", "list"}}) {
            auto result = home.run(args, {.timeout = std::chrono::seconds(20)});
            ASSERT_FALSE(result.timed_out);
            if (c.read) {
                EXPECT_EQ(result.exit_code, 0) << result.err;
                EXPECT_EQ(result.err.find("Warning"), std::string::npos) << result.err;
            } else {
                // Empty settings, silently: no profile warning, only the set-up guidance.
                EXPECT_EQ(result.exit_code, 2) << result.err;
                EXPECT_TRUE(result.err.starts_with(no_host)) << result.err;
                EXPECT_EQ(result.err.find("Warning"), std::string::npos) << result.err;
                EXPECT_EQ(result.out, "");
            }
        }
    }
}

}  // namespace
}  // namespace quarn::testing
