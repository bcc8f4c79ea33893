// The record framework: object form, array form, presence classes, aliases and nesting.
#include "api/types/record.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/types/read_outcome.hpp"
#include "api/types/records.hpp"
#include "api/types/special_kinds.hpp"
#include "support/failing_allocations.hpp"

namespace quarn::api {
namespace {

// Both fields are optional: the object form may omit both, but the array form needs both elements,
// so ["x"] fails with length 1.
struct Inner {
    std::optional<std::string> a;
    std::optional<std::uint32_t> b;
};

// Covers each presence class: id is required, kind, count and inner are optional, and flag and
// tags are defaulted. kind also answers to the alias type. Member order matches the array-form
// element order.
struct Sample {
    std::string id;
    std::optional<std::string> kind;
    bool flag = false;
    std::optional<std::uint32_t> count;
    std::vector<std::string> tags;
    std::optional<Inner> inner;
};

// Every field is defaulted, so even [] reads in array form.
struct AllDefaulted {
    bool on = false;
    std::vector<Inner> items;
};

// A single required field, used to check the singular "1 element" in the length message.
struct One {
    std::uint64_t n = 0;
};

}  // namespace

// RecordInfo gives a record its name, used in messages such as expected struct Inner, and its
// fields in order. A field's tuple position is its array-form index and what field_index returns.
template <>
struct RecordInfo<Inner> {
    static constexpr std::string_view name = "Inner";
    static constexpr auto fields = std::tuple{
        field<&Inner::a>("a", Presence::optional),
        field<&Inner::b>("b", Presence::optional),
    };
};

template <>
struct RecordInfo<Sample> {
    static constexpr std::string_view name = "Sample";
    // Each entry binds a member to its key and presence class; kind also lists type as an alias.
    static constexpr auto fields = std::tuple{
        field<&Sample::id>("id", Presence::required),
        field<&Sample::kind>("kind", Presence::optional, {"type"}),
        field<&Sample::flag>("flag", Presence::defaulted),
        field<&Sample::count>("count", Presence::optional),
        field<&Sample::tags>("tags", Presence::defaulted),
        field<&Sample::inner>("inner", Presence::optional),
    };
};

template <>
struct RecordInfo<AllDefaulted> {
    static constexpr std::string_view name = "AllDefaulted";
    static constexpr auto fields = std::tuple{
        field<&AllDefaulted::on>("on", Presence::defaulted),
        field<&AllDefaulted::items>("items", Presence::defaulted),
    };
};

template <>
struct RecordInfo<One> {
    static constexpr std::string_view name = "One";
    static constexpr auto fields = std::tuple{field<&One::n>("n", Presence::required)};
};

namespace {

using testing::outcome;

// A body and the outcome text it must give: ok, or the error with its line and column.
struct Case {
    std::string body;
    std::string expected;
};

// A key or alias gives its field's index, so type gives 1. Any other text, including a different
// case, a trailing space or the empty text, gives the field count, 6. The lookup can run at
// compile time, as the static_assert shows.
TEST(RecordFieldIndex, KeysAndAliasesByteForByte) {
    EXPECT_EQ(field_index<Sample>("id"), 0u);
    EXPECT_EQ(field_index<Sample>("kind"), 1u);
    EXPECT_EQ(field_index<Sample>("type"), 1u);
    EXPECT_EQ(field_index<Sample>("inner"), 5u);
    EXPECT_EQ(field_index<Sample>("Kind"), 6u);
    EXPECT_EQ(field_index<Sample>("id "), 6u);
    EXPECT_EQ(field_index<Sample>(""), 6u);
    // Keys of a length no field has, also past the lengths the quick check tells apart.
    EXPECT_EQ(field_index<Sample>("identifier"), 6u);
    EXPECT_EQ(field_index<Sample>(std::string(63, 'k')), 6u);
    EXPECT_EQ(field_index<Sample>(std::string(200, 'i')), 6u);
    // Same length and first byte as a key, differing later.
    EXPECT_EQ(field_index<Sample>("kine"), 6u);
    EXPECT_EQ(field_index<Sample>("typo"), 6u);
    static_assert(field_index<Sample>("tags") == 4);
}

// Keys come in any order, and unknown keys are skipped with their nested values, even when
// repeated. The alias type fills kind, a null count stays absent, and the missing flag keeps
// false.
TEST(RecordObjectForm, ReadsFieldsInAnyOrderAndSkipsUnknownKeys) {
    auto r = read_document<Sample>(
        R"({"x":{"deep":[1,{"y":null}]},"inner":{"b":7,"zz":[]},"type":"WIRED","x":1,"id":"a","tags":["p","q"],"count":null})");
    ASSERT_TRUE(r.has_value()) << r.error().to_string();
    EXPECT_EQ(r->id, "a");
    EXPECT_EQ(r->kind, "WIRED");
    EXPECT_FALSE(r->flag);
    EXPECT_FALSE(r->count.has_value());
    EXPECT_EQ(r->tags, (std::vector<std::string>{"p", "q"}));
    ASSERT_TRUE(r->inner.has_value());
    EXPECT_FALSE(r->inner->a.has_value());
    EXPECT_EQ(r->inner->b, 7u);
}

TEST(RecordObjectForm, PresenceDuplicatesAndTypes) {
    const Case cases[] = {
        {R"({"id":"a"})", "ok"},
        {R"({})", "missing field `id` at line 1 column 2"},
        {R"({"ID":"a"})", "missing field `id` at line 1 column 10"},
        {"{\"kind\":null,\n\"count\":1\n}", "missing field `id` at line 3 column 1"},
        {R"({"id":"a","id":"b"})", "duplicate field `id` at line 1 column 14"},
        {R"({"id":"a","kind":null,"kind":"x"})", "duplicate field `kind` at line 1 column 28"},
        {R"({"id":"a","kind":"x","type":"y"})", "duplicate field `kind` at line 1 column 27"},
        {R"({"id":"a","type":null,"kind":"y"})", "duplicate field `kind` at line 1 column 28"},
        {R"({"id":"a","type":"y","type":"z"})", "duplicate field `kind` at line 1 column 27"},
        // The duplicate is found before its value is looked at.
        {R"({"id":"a","id":])", "duplicate field `id` at line 1 column 14"},
        {R"({"id":null})", "invalid type: null, expected a string at line 1 column 10"},
        {R"({"id":7})", "invalid type: integer `7`, expected a string at line 1 column 7"},
        {R"({"id":"a","flag":null})", "invalid type: null, expected a boolean at line 1 column 21"},
        {R"({"id":"a","tags":null})", "invalid type: null, expected a sequence at line 1 column 21"},
        {R"({"id":"a","tags":["p",3]})", "invalid type: integer `3`, expected a string at line 1 column 23"},
        {R"({"id":"a","count":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 20"},
        {R"({"id":"a","count":"1"})", "invalid type: string \"1\", expected u32 at line 1 column 21"},
        {R"({"id":"a","inner":"x"})",
         "invalid type: string \"x\", expected struct Inner at line 1 column 21"},
        {R"({"id":"a","inner":{"b":1.5}})",
         "invalid type: floating point `1.5`, expected u32 at line 1 column 26"},
        {R"({"id":"a","inner":{"a":1,"a":2}})",
         "invalid type: integer `1`, expected a string at line 1 column 24"},
        {R"({"id":"a","inner":{"a":null,"a":null}})", "duplicate field `a` at line 1 column 31"},
        {R"("x")", "invalid type: string \"x\", expected struct Sample at line 1 column 3"},
        {R"(null)", "invalid type: null, expected struct Sample at line 1 column 4"},
        {R"(5)", "invalid type: integer `5`, expected struct Sample at line 1 column 1"},
        {R"({"id":"a",})", "trailing comma at line 1 column 11"},
        {R"({"id":"a" "kind":null})", "expected `,` or `}` at line 1 column 11"},
        {R"({"id":"a"} x)", "trailing characters at line 1 column 12"},
        {"{\"id\":\"a\"} \t\r\n", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Sample>(c.body), c.expected) << c.body;
}

// A short array's reported length is the index of the first missing non-defaulted field, so
// ["a",null,true,1] reports 5: tags may be left off but inner may not. Past the sixth element,
// errors point at the next token, column 26, whether an extra value, a comma or stray text.
TEST(RecordArrayForm, LengthsDefaultsAndTrailingElements) {
    const Case cases[] = {
        {R"([])", "invalid length 0, expected struct Sample with 6 elements at line 1 column 2"},
        {R"(["a"])", "invalid length 1, expected struct Sample with 6 elements at line 1 column 5"},
        // flag is defaulted, count is not: a short array fails at count.
        {R"(["a",null])", "invalid length 3, expected struct Sample with 6 elements at line 1 column 10"},
        {R"(["a",null,true])",
         "invalid length 3, expected struct Sample with 6 elements at line 1 column 15"},
        {R"(["a",null,true,1])",
         "invalid length 5, expected struct Sample with 6 elements at line 1 column 17"},
        {R"(["a",null,true,1 ])",
         "invalid length 5, expected struct Sample with 6 elements at line 1 column 18"},
        {R"(["a",null,true,1,[],null])", "ok"},
        {R"(["a",null,true,1,[],["x",2]])", "ok"},
        {R"(["a",null,true,1,[],null,7])", "trailing characters at line 1 column 26"},
        {R"(["a",null,true,1,[],null,])", "trailing comma at line 1 column 26"},
        {R"(["a",null,true,1,[],null x])", "trailing characters at line 1 column 26"},
        {R"(["a",null,true,1,[],null)", "EOF while parsing a list at line 1 column 24"},
        {R"(["a",])", "trailing comma at line 1 column 6"},
        {R"(["a" null])", "expected `,` or `]` at line 1 column 6"},
        {R"([null])", "invalid type: null, expected a string at line 1 column 5"},
        {R"(["a",null,null])", "invalid type: null, expected a boolean at line 1 column 14"},
        {R"(["a",null,true,1,[],["x"]])",
         "invalid length 1, expected struct Inner with 2 elements at line 1 column 25"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Sample>(c.body), c.expected) << c.body;

    // A full array fills fields in tuple order, and its last element reads as an object-form
    // Inner.
    auto r = read_document<Sample>(R"(["a","k",true,3,["t"],{"a":"z"}])");
    ASSERT_TRUE(r.has_value()) << r.error().to_string();
    EXPECT_EQ(r->kind, "k");
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->count, 3u);
    EXPECT_EQ(r->inner->a, "z");
}

// All-defaulted records read from an empty or partial array, but extra elements still fail; One
// needs its single element.
TEST(RecordArrayForm, AllDefaultedAndSingleFieldRecords) {
    EXPECT_EQ(outcome<AllDefaulted>("[]"), "ok");
    EXPECT_EQ(outcome<AllDefaulted>("[true]"), "ok");
    EXPECT_EQ(outcome<AllDefaulted>("[true,[],1]"), "trailing characters at line 1 column 10");
    EXPECT_EQ(outcome<One>("[]"), "invalid length 0, expected struct One with 1 element at line 1 column 2");
    EXPECT_EQ(outcome<One>("[1]"), "ok");
}

// A list may mix object-form and array-form records. One bad element fails the whole list at that
// element's closing brace, column 25 for the trailing {}. An object where a list is wanted is
// positioned at column 0.
TEST(RecordLists, ListsOfRecordsFailAsAWhole) {
    auto ok = read_document<std::vector<Sample>>(R"([{"id":"a"},["b",null,false,null,[],null]])");
    ASSERT_TRUE(ok.has_value()) << ok.error().to_string();
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[1].id, "b");
    EXPECT_EQ(outcome<std::vector<Sample>>(R"([{"id":"a"},{"id":"b"},{}])"),
              "missing field `id` at line 1 column 25");
    EXPECT_EQ(outcome<std::vector<Sample>>(R"({"id":"a"})"),
              "invalid type: map, expected a sequence at line 1 column 0");
    EXPECT_EQ(outcome<std::vector<Sample>>(R"([null])"),
              "invalid type: null, expected struct Sample at line 1 column 5");
    EXPECT_EQ(outcome<std::vector<Sample>>("[]"), "ok");
}

// For optional<Inner>, null (leading whitespace allowed) gives none, and any other value, object
// or array form, goes to the Inner reader. A cut-off or misspelled null fails in the parser, and
// an empty body fails at column 0.
TEST(RecordOptional, NullGivesNoneAndOtherValuesGoToTheRecord) {
    using Opt = std::optional<Inner>;
    const Case cases[] = {
        {" null", "ok"},
        {"{}", "ok"},
        {"[null,null]", "ok"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"nope", "expected ident at line 1 column 2"},
        {"true", "invalid type: boolean `true`, expected struct Inner at line 1 column 4"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Opt>(c.body), c.expected) << c.body;
    EXPECT_FALSE(read_document<Opt>("null")->has_value());
    EXPECT_TRUE(read_document<Opt>("{}")->has_value());
}

// A list of `count` records whose tags list holds `tags` texts, each record the list's index.
std::string sample_list(std::size_t count, std::size_t tags) {
    // For count 2 and tags 1 this builds [{"id":"0","tags":["0"]},{"id":"1","tags":["0"]}].
    std::string body = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        body += R"({"id":")" + std::to_string(i) + R"(","tags":[)";
        for (std::size_t t = 0; t < tags; ++t) body += (t > 0 ? ",\"" : "\"") + std::to_string(t) + "\"";
        body += "]}";
    }
    return body + "]";
}

// Counts straddle 64 both for the outer list and for the nested tags. Capacity must equal size
// only up to 64; longer lists are checked for size and order alone.
TEST(RecordLists, ShortListsAreSizedExactlyAndLongOnesKeepEveryElementInOrder) {
    struct ListCase {
        std::size_t count;
        std::size_t tags;
    };
    // Around the length up to which a list is collected before it is stored, nested and not.
    const ListCase cases[] = {{0, 0},   {1, 0},  {1, 3},   {7, 2},   {63, 1}, {64, 64},
                              {65, 65}, {66, 1}, {129, 0}, {300, 3}, {2, 130}};
    for (const auto& c : cases) {
        auto read = read_document<std::vector<Sample>>(sample_list(c.count, c.tags));
        ASSERT_TRUE(read.has_value()) << c.count << ": " << read.error().to_string();
        ASSERT_EQ(read->size(), c.count);
        if (c.count <= 64) {
            EXPECT_EQ(read->capacity(), c.count) << c.count;
        }
        for (std::size_t i = 0; i < c.count; ++i) {
            const Sample& sample = (*read)[i];
            EXPECT_EQ(sample.id, std::to_string(i));
            ASSERT_EQ(sample.tags.size(), c.tags);
            if (c.tags <= 64) {
                EXPECT_EQ(sample.tags.capacity(), c.tags);
            }
            for (std::size_t t = 0; t < c.tags; ++t) EXPECT_EQ(sample.tags[t], std::to_string(t));
        }
    }
}

TEST(RecordLists, AFailedListLeavesTheNextListsClean) {
    // The failure comes inside a nested list; the lists read afterwards hold only their own.
    EXPECT_EQ(outcome<std::vector<Sample>>(R"([{"id":"a","tags":["p","q",1]}])"),
              "invalid type: integer `1`, expected a string at line 1 column 28");
    // This read would hold p or q, or more than one tag, if anything from the failed nested list
    // were kept for the next list.
    auto read = read_document<std::vector<Sample>>(R"([{"id":"b","tags":["r"]}])");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].tags, (std::vector<std::string>{"r"}));
}

// ValueReader::read returns true on success and writes into the given vector. With room already
// reserved for 100, the 70 records land in that storage, leaving the data pointer and capacity
// unchanged.
TEST(RecordLists, AVectorWithRoomReservedIsFilledInPlace) {
    std::vector<Sample> out;
    out.reserve(100);
    const Sample* storage = out.data();
    const std::string body = sample_list(70, 1);
    JsonReader reader(body);
    ASSERT_TRUE(ValueReader<std::vector<Sample>>::read(reader, out));
    EXPECT_EQ(out.size(), 70u);
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.capacity(), 100u);
}

// Lists are read on worker threads too; reading one must register no thread_local destructor,
// for which glibc allocates, and ends the process when memory has run out.
TEST(RecordLists, ReadingOnAThreadRegistersNothingForTheThreadsEnd) {
    const std::string body = sample_list(70, 3);
    // Starts at -1 so a failed read, or one of the wrong size, leaves a nonzero value and fails
    // the check.
    int registered = -1;
    std::thread reader([&] {
        // The count is taken before and after the read on the same thread, so only registrations
        // made by the read are counted.
        const int before = quarn::testing::thread_exit_registrations();
        const auto read = read_document<std::vector<Sample>>(body);
        if (read && read->size() == 70) registered = quarn::testing::thread_exit_registrations() - before;
    });
    reader.join();
    EXPECT_EQ(registered, 0);
}

TEST(RecordNesting, BudgetCountsRecordsAndLists) {
    // A list holding 125 nested arrays and an object: 127 levels read; one more is refused.
    using Deep = std::vector<nlohmann::json>;
    std::string ok = "[" + std::string(125, '[') + std::string(125, ']') + ",{}]";
    EXPECT_EQ(outcome<Deep>(ok), "ok");
    // The refused body opens 128 lists, and the failure is positioned at the 128th bracket, column
    // 128.
    EXPECT_EQ(outcome<Deep>("[" + std::string(127, '[')), "recursion limit exceeded at line 1 column 128");
    // Unknown keys holding deep values do not count.
    const std::string skipped = R"({"id":"a","x":)" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_EQ(outcome<Sample>(skipped), "ok");
}

}  // namespace
}  // namespace quarn::api

namespace quarn::api {
namespace {

// The lookup rule written plainly: the first field whose key is the text, else the first whose
// alias is.
template <class R>
std::size_t reference_field_index(std::string_view key) {
    // All keys are tried before any alias, so a text that is one field's key and another's alias
    // maps to the key's field. Empty aliases never match, and anything unmatched gives the field
    // count.
    for (std::size_t i = 0; i < detail::keys<R>.size(); ++i)
        if (detail::keys<R>[i] == key) return i;
    for (std::size_t i = 0; i < detail::alias_table<R>.size(); ++i)
        for (const auto alias : detail::alias_table<R>[i])
            if (!alias.empty() && alias == key) return i;
    return detail::field_count<R>;
}

// Every key and alias of R, and near misses of each: one byte changed at the front, middle or
// end, one byte more or less, a different case.
template <class R>
void expect_lookup_matches_reference() {
    // The empty text, a one-letter text and a 300-byte text are probed for every record, besides
    // the near misses of each key.
    std::vector<std::string> probes{"", "x", std::string(300, 'a')};
    for (const auto& entry : detail::key_entries<R>) {
        const std::string key(entry.key);
        probes.push_back(key);
        probes.push_back(key + "_");
        probes.push_back("_" + key);
        if (!key.empty()) {
            // Dropping the last byte; with the underscore probes this covers one byte more or
            // less.
            probes.push_back(key.substr(0, key.size() - 1));
            // For a one-byte key all four positions are 0, so the same probes repeat.
            for (const std::size_t at : {std::size_t{0}, key.size() / 2, key.size() - 1, key.size() / 3}) {
                std::string changed = key;
                // XOR with 0x01 changes the byte's lowest bit, keeping the length.
                changed[at] = static_cast<char>(changed[at] ^ 0x01);
                probes.push_back(changed);
                // Assigning from key[at] undoes the previous change before flipping bit 0x20,
                // which switches an ASCII letter's case, so each probe differs from the key in one
                // byte only.
                changed[at] = static_cast<char>(key[at] ^ 0x20);
                probes.push_back(changed);
            }
        }
    }
    // Each probe must give the same index as the plain reference rule; the record name and probe
    // are printed on a mismatch.
    for (const auto& probe : probes)
        EXPECT_EQ(field_index<R>(probe), reference_field_index<R>(probe))
            << RecordInfo<R>::name << ": " << probe;
}

// Runs the comparison over each listed record type, checking every field table's lookup against
// its own keys and aliases.
TEST(RecordFieldIndex, EveryRecordsKeysAndNearMissesAsTheFieldTablesSay) {
    expect_lookup_matches_reference<Sample>();
    expect_lookup_matches_reference<Device>();
    expect_lookup_matches_reference<LegacyDevice>();
    expect_lookup_matches_reference<PaginatedResponse<Client>>();
    expect_lookup_matches_reference<LegacyMeta>();
    expect_lookup_matches_reference<LegacyResponse<LegacyClient>>();
    expect_lookup_matches_reference<Site>();
    expect_lookup_matches_reference<CameraChannel>();
    expect_lookup_matches_reference<WifiStats>();
    expect_lookup_matches_reference<StorageStats>();
    expect_lookup_matches_reference<CameraStats>();
    expect_lookup_matches_reference<WifiConnectionState>();
    expect_lookup_matches_reference<RecordingSettings>();
    expect_lookup_matches_reference<ProtectCameraFull>();
    expect_lookup_matches_reference<LastConnection>();
    expect_lookup_matches_reference<PortEntry>();
    expect_lookup_matches_reference<DeviceWithPorts>();
    expect_lookup_matches_reference<HealthSubsystem>();
    expect_lookup_matches_reference<SysInfo>();
    expect_lookup_matches_reference<HostSystem>();
    expect_lookup_matches_reference<Event>();
    expect_lookup_matches_reference<Client>();
    expect_lookup_matches_reference<LegacyClient>();
    expect_lookup_matches_reference<Network>();
    expect_lookup_matches_reference<LegacyNetwork>();
    expect_lookup_matches_reference<PortForward>();
    expect_lookup_matches_reference<ProtectFeatureFlags>();
    expect_lookup_matches_reference<ProtectCamera>();
    expect_lookup_matches_reference<CellularStatus>();
    expect_lookup_matches_reference<WanInterface>();
    expect_lookup_matches_reference<GatewayWanStatus>();
}

}  // namespace
}  // namespace quarn::api
