#include "schema/command_meta.hpp"
#include "schema/error_kind_records.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quarn::schema {
namespace {

std::vector<std::string> names(FieldList list) {
    std::vector<std::string> out;
    for (const auto& f : list) out.emplace_back(f.name);
    return out;
}

TEST(CommandMeta, EntriesAreUniqueAndSchemaHasNone) {
    std::set<std::string_view> paths;
    for (const auto& e : command_meta_entries) EXPECT_TRUE(paths.insert(e.path).second) << e.path;
    EXPECT_EQ(paths.size(), 35u);
    EXPECT_FALSE(command_meta("schema"));
    EXPECT_FALSE(command_meta("clients"));
    EXPECT_FALSE(command_meta("clients list "));  // compared byte for byte
}

TEST(CommandMeta, FieldCountsMutatingAndNotes) {
    struct Case { std::string_view path; std::size_t fields; bool mutating; bool note; };
    const Case cases[] = {
        {"clients list", 13, false, false},  {"clients show", 13, false, false},
        {"clients set-fixed-ip", 5, true, false}, {"clients block", 3, true, false},
        {"clients unblock", 3, true, false}, {"clients kick", 3, true, false},
        {"clients top", 6, false, false},    {"devices list", 6, false, false},
        {"devices show", 9, false, true},    {"devices restart", 3, true, false},
        {"devices locate", 3, true, false},  {"devices ports", 13, false, true},
        {"devices upgrade", 3, true, false}, {"ports list", 13, false, false},
        {"port-forwards list", 11, false, false}, {"port-forwards show", 11, false, false},
        {"ports show", 27, false, false},    {"ports find", 14, false, false},
        {"ports cycle", 4, true, false},     {"networks list", 4, false, false},
        {"networks show", 11, false, true},  {"events list", 5, false, false},
        {"system health", 7, false, false},  {"system info", 5, false, true},
        {"wan list", 20, false, false},      {"protect cameras list", 7, false, true},
        {"protect cameras show", 8, false, true}, {"protect rtsps list", 4, false, false},
        {"protect rtsps create", 6, true, true}, {"protect rtsps delete", 4, true, false},
        {"capabilities", 3, false, true},
    };
    for (const auto& c : cases) {
        auto m = command_meta(c.path);
        ASSERT_TRUE(m) << c.path;
        ASSERT_TRUE(m->output_fields) << c.path;
        EXPECT_EQ(m->output_fields->size(), c.fields) << c.path;
        EXPECT_EQ(m->mutating, c.mutating) << c.path;
        EXPECT_EQ(m->note.has_value(), c.note) << c.path;
    }
    for (std::string_view path : {"completions", "config init", "config check", "tui"}) {
        auto m = command_meta(path);
        ASSERT_TRUE(m) << path;
        EXPECT_FALSE(m->output_fields) << path;
        EXPECT_FALSE(m->mutating) << path;  // config init is made mutating by the schema only
        EXPECT_TRUE(m->note) << path;
    }
}

TEST(CommandMeta, SharedListsAndTheirExtensions) {
    const std::vector<std::string> action{"status", "action", "mac"};
    for (std::string_view p : {"clients block", "clients unblock", "clients kick",
                               "devices restart", "devices locate", "devices upgrade"}) {
        EXPECT_EQ(names(*command_meta(p)->output_fields), action) << p;
    }
    EXPECT_EQ(names(*command_meta("ports cycle")->output_fields),
              (std::vector<std::string>{"status", "action", "mac", "port_idx"}));
    EXPECT_EQ(names(*command_meta("clients set-fixed-ip")->output_fields),
              (std::vector<std::string>{"status", "action", "mac", "ip", "name"}));

    auto rows = names(fields::port_rows);
    EXPECT_EQ(names(*command_meta("devices ports")->output_fields), rows);
    EXPECT_EQ(names(*command_meta("ports list")->output_fields), rows);
    rows.emplace_back("connected");
    EXPECT_EQ(names(fields::ports_find), rows);

    auto cams = names(fields::protect_cameras_list);
    cams.emplace_back("feature_flags");
    EXPECT_EQ(names(fields::protect_cameras_show), cams);
    EXPECT_EQ(fields::protect_cameras_show.back().type, "object");

    for (const auto& f : fields::protect_rtsps_list) EXPECT_EQ(f.type, "string");
    EXPECT_EQ(names(fields::protect_rtsps_list),
              (std::vector<std::string>{"high", "medium", "low", "package"}));
}

TEST(CommandMeta, TypeWordsAreFromTheKnownSet) {
    const std::set<std::string_view> words{"string", "integer", "number", "boolean",
                                           "object", "array", "string[]"};
    for (const auto& e : command_meta_entries) {
        if (!e.meta.output_fields) continue;
        std::set<std::string_view> seen;
        for (const auto& f : *e.meta.output_fields) {
            EXPECT_TRUE(words.contains(f.type)) << e.path << " " << f.name;
            EXPECT_TRUE(seen.insert(f.name).second) << e.path << " repeats " << f.name;
        }
    }
}

TEST(CommandMeta, NotesQuotedExactly) {
    EXPECT_EQ(*command_meta("protect rtsps create")->note,
              "status is \"ok\" when every requested quality came back with a URL, \"partial\" "
              "when some did not; not_created lists those, and the command exits non-zero");
    EXPECT_EQ(*command_meta("completions")->note, *command_meta("capabilities")->note);
    EXPECT_EQ(*command_meta("devices ports")->note,
              "Alias for `ports list`; returns a bare JSON array for backward compatibility.");
}

TEST(ErrorKindRecords, RetryableAndSharedExitCodes) {
    std::vector<std::string_view> retryable;
    std::map<int, int> per_code;
    for (const auto& r : error_kind_records) {
        if (r.retryable) retryable.push_back(r.word());
        ++per_code[r.exit_code()];
        EXPECT_FALSE(r.description.empty());
        EXPECT_NE(r.description.back(), '.') << r.word();
    }
    EXPECT_EQ(retryable, (std::vector<std::string_view>{"retry_later", "api_error"}));
    EXPECT_EQ(per_code, (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 1}}));
}

}  // namespace
}  // namespace quarn::schema
