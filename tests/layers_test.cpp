// The folders under src/ are layers: a file may include its own folder's headers and those of
// folders below it, never one above. Each layer is its own library, so an upward include would
// also be an upward link that only works by accident of link order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace quarn {
namespace {

// Bottom first, as src/CMakeLists.txt adds them.
constexpr std::array<std::string_view, 11> layers = {"base",   "platform", "api/types", "api/client",
                                                     "output", "config",   "cli",       "schema",
                                                     "commands", "tui",    "main"};

std::optional<std::size_t> layer_of(const std::string& path) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string prefix = std::string(layers[i]) + "/";
        if (path.starts_with(prefix)) return i;
    }
    return std::nullopt;
}

struct Include {
    std::string file;    // relative to src/
    std::string header;  // as written
};

std::vector<Include> includes_under(const std::filesystem::path& src) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        std::ifstream in(entry.path());
        const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, quoted)) found.push_back({file, match[1]});
        }
    }
    return found;
}

TEST(Layers, NoFolderIncludesOneAboveIt) {
    const auto found = includes_under(std::filesystem::path(QUARN_SOURCE_DIR) / "src");
    ASSERT_FALSE(found.empty());
    for (const auto& include : found) {
        const auto from = layer_of(include.file);
        const auto to = layer_of(include.header);
        ASSERT_TRUE(from) << include.file << " lies in no layer";
        ASSERT_TRUE(to) << include.file << " includes \"" << include.header << "\", which lies in no layer";
        EXPECT_LE(*to, *from) << include.file << " includes \"" << include.header << "\" from a layer above";
    }
}

TEST(Layers, TheOrderCatchesAnUpwardInclude) {
    struct Case {
        std::string file;
        std::string header;
        bool upward;
    };
    const Case cases[] = {
        {"commands/wan/wan.cpp", "api/client/legacy_calls.hpp", false},
        {"api/types/record.hpp", "api/types/mac.hpp", false},
        {"api/types/record.hpp", "api/client/request.hpp", true},
        {"output/print.cpp", "commands/shared/command_context.hpp", true},
        {"main/main.cpp", "base/exit_request.hpp", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*layer_of(c.header) > *layer_of(c.file), c.upward) << c.file << " -> " << c.header;
    }
}

}  // namespace
}  // namespace quarn
