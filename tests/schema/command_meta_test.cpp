/*
 * Checks the schema facts attached to command table rows, and the error kind records. It covers
 * field lists shared across commands and the lists that extend them, the type words and unique
 * names of output fields, exact notes, and the retryable flags and exit codes of error kinds. Two
 * helpers turn a field list into its names and look up a row's SchemaInfo by path.
 */
#include "schema/command_meta.hpp"
#include "cli/command_row.hpp"
#include "main/command_table.hpp"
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

// When the path has no row, this fails the test but still returns a reference to a static empty
// SchemaInfo, so callers can go on reading its fields.
const cli::SchemaInfo& info(std::string_view path) {
    const cli::CommandRow* row = cli::find_row(command_table(), path);
    EXPECT_NE(row, nullptr) << path;
    static const cli::SchemaInfo none;
    return row != nullptr ? row->schema : none;
}

// Groups carry no schema facts; confirming commands are mutating ones.
TEST(CommandMeta, GroupsHaveNoneAndOnlyMutatingCommandsConfirm) {
    for (const cli::CommandRow& row : command_table()) {
        SCOPED_TRACE(std::string(row.path));
        // Rows that are not leaves must keep default facts: no output fields, no note, and a
        // read-only effect.
        if (row.kind != cli::NodeKind::Leaf) {
            EXPECT_FALSE(row.schema.output_fields);
            EXPECT_TRUE(row.schema.note.empty());
            EXPECT_EQ(row.schema.effect, cli::Effect::ReadOnly);
        }
        if (row.schema.confirms) {
            EXPECT_NE(row.schema.effect, cli::Effect::ReadOnly);
        }
    }
    // The schema command itself is a leaf, yet it describes no output fields.
    EXPECT_FALSE(info("schema").output_fields);
}

TEST(CommandMeta, SharedListsAndTheirExtensions) {
    const std::vector<std::string> action{"status", "action", "mac"};
    for (std::string_view p : {"clients block", "clients unblock", "clients kick", "devices restart",
                               "devices locate", "devices upgrade"}) {
        EXPECT_EQ(names(*info(p).output_fields), action) << p;
    }
    EXPECT_EQ(names(*info("ports cycle").output_fields),
              (std::vector<std::string>{"status", "action", "mac", "port_idx"}));
    EXPECT_EQ(names(*info("clients set-fixed-ip").output_fields),
              (std::vector<std::string>{"status", "action", "mac", "ip", "name"}));

    // port_rows is the list both port listing commands share. ports_find is that list plus one
    // trailing connected field, so appending to a copy of the names gives the expected order.
    auto rows = names(fields::port_rows);
    EXPECT_EQ(names(*info("devices ports").output_fields), rows);
    EXPECT_EQ(names(*info("ports list").output_fields), rows);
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
    const std::set<std::string_view> words{"string", "integer", "number",  "boolean",
                                           "object", "array",   "string[]"};
    for (const cli::CommandRow& row : command_table()) {
        if (!row.schema.output_fields) continue;
        std::set<std::string_view> seen;
        for (const auto& f : *row.schema.output_fields) {
            EXPECT_TRUE(words.contains(f.type)) << row.path << " " << f.name;
            // set::insert returns false in .second for a name already seen, so a repeated field
            // name within one command fails.
            EXPECT_TRUE(seen.insert(f.name).second) << row.path << " repeats " << f.name;
        }
    }
}

TEST(CommandMeta, NotesQuotedExactly) {
    EXPECT_EQ(info("protect rtsps create").note,
              "status is \"ok\" when every requested quality came back with a URL, \"partial\" "
              "when some did not; not_created lists those, and the command exits non-zero");
    EXPECT_EQ(info("completions").note, info("capabilities").note);
    EXPECT_EQ(info("devices ports").note,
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
    // Maps each exit code to the number of kinds using it: codes 2 and 4 are shared by two kinds,
    // code 5 by three, and the rest by one each. The loop also requires each description to be
    // non-empty and to have no trailing period.
    EXPECT_EQ(per_code, (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 1}}));
}

}  // namespace
}  // namespace quarn::schema
