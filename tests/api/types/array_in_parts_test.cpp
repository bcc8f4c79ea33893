#include "api/types/array_in_parts.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "api/types/record.hpp"
#include "support/failing_allocations.hpp"
#include "support/hang_watch.hpp"

namespace quarn::api {
namespace {

struct Kid {
    std::optional<std::uint32_t> id;
};

struct Item {
    std::optional<std::uint32_t> id;
    std::optional<std::string> name;
    std::vector<Kid> kids;
    std::optional<nlohmann::json> extra;  // held whole: its nesting counts against the budget
};

}  // namespace

template <>
struct RecordInfo<Kid> {
    static constexpr std::string_view name = "Kid";
    static constexpr auto fields = std::tuple{field<&Kid::id>("id", Presence::optional)};
};

template <>
struct RecordInfo<Item> {
    static constexpr std::string_view name = "Item";
    static constexpr auto fields = std::tuple{
        field<&Item::id>("id", Presence::optional),
        field<&Item::name>("name", Presence::optional),
        field<&Item::kids>("kids", Presence::defaulted),
        field<&Item::extra>("extra", Presence::optional),
    };
};

namespace {

// What a part keeps of each item: its id and name, in order.
struct Items {
    std::vector<std::pair<std::optional<std::uint32_t>, std::optional<std::string>>> rows;
    void reserve_for_body(std::size_t bytes) { rows.reserve(bytes / 16); }
    void append(Items&& later) { rows.insert(rows.end(), later.rows.begin(), later.rows.end()); }
};

bool read_item(JsonReader& r, Items& part) {
    Item item;
    if (!read_record(r, item)) return false;
    part.rows.emplace_back(item.id, item.name);
    return true;
}

struct Outcome {
    bool ok = false;
    std::string error;
    Items items;
};

using ReadItem = std::function<bool(JsonReader&, Items&)>;

Outcome in_order(const std::string& body, const ReadItem& read = read_item) {
    JsonReader r(body);
    Outcome outcome;
    outcome.ok =
        r.peek() == '[' && read_array_elements(r, [&] { return read(r, outcome.items); }) && r.finish();
    if (!outcome.ok) outcome.error = r.error().to_string();
    return outcome;
}

Outcome in_parts(const std::string& body, unsigned pieces, const ReadItem& read = read_item) {
    JsonReader r(body);
    Outcome outcome;
    outcome.ok =
        r.peek() == '[' &&
        read_array_in_parts(r, outcome.items, read, PieceOptions{.min_bytes = 1, .max_pieces = pieces}) &&
        r.finish();
    if (!outcome.ok) outcome.error = r.error().to_string();
    return outcome;
}

std::string items_body(int count, const std::string& separator = ",") {
    std::string body = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) body += separator;
        body += R"({"id":)" + std::to_string(i) + R"(,"name":"n)" + std::to_string(i) + R"("})";
    }
    return body + "]";
}

// Whatever the body, reading in pieces gives what reading in order gives: the same items, or
// the same error at the same position. The bodies lay traps for the guessed cuts (the first key
// again inside nested objects and strings) and put faults in late pieces.
TEST(ArrayInParts, ReadsAsReadingInOrder) {
    std::vector<std::string> bodies{
        "[]",
        "[ ]",
        R"([{"id":1}])",
        "[1,2,3]",
        R"([{"name":"a"},{"id":2}])",
        items_body(64),
        items_body(64, " ,\n  "),
        R"([{"id":1,"kids":[{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7},{"id":8},{"id":9}]},)"
        R"({"id":10,"name":"x,{\"id\":11}"},{"id":12,"kids":[{"id":13},{"id":14},{"id":15},{"id":16}]},)"
        R"({"id":17},{"id":18,"name":",{\"id\":19,"},{"id":20}])",
    };
    // Faults in a late element of a long body.
    std::string tail = items_body(64);
    const std::vector<std::pair<std::string, std::string>> faults{
        {R"({"id":50,)", R"({"id":-50,)"},                              // a value of the wrong type
        {R"({"id":40,)", R"({"id":40,"id":4,)"},                        // a duplicate key
        {R"("n45"},)", R"("n45"} )"},                                   // no comma between elements
        {R"({"id":63,"name":"n63"}])", R"({"id":63,"name":"n63"},])"},  // a trailing comma
        {R"("n30")", "\"n\x01\""},                                      // a control character in a string
        // Nested one level deeper than the budget allows, counted from the document's root.
        {R"({"id":55,)", R"({"id":55,"extra":)" + std::string(126, '[') + std::string(126, ']') + ","},
        {R"({"id":56,)", R"({"id":56,"extra":)" + std::string(125, '[') + std::string(125, ']') + ","}};
    for (const auto& [from, to] : faults) {
        std::string body = tail;
        const auto at = body.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bodies.push_back(body.replace(at, from.size(), to));
    }
    bodies.push_back(tail.substr(0, tail.size() - 40));  // cut short
    // A wrong value in each element in turn, so that some piece fails on its first element.
    for (int i = 1; i < 64; ++i) {
        std::string body = tail;
        const std::string id = R"({"id":)" + std::to_string(i) + ",";
        bodies.push_back(body.replace(body.find(id), id.size(), R"({"id":"x",)"));
    }

    for (const auto& body : bodies) {
        SCOPED_TRACE(body.substr(0, 200));
        const Outcome expected = in_order(body);
        for (unsigned pieces : {2u, 3u, 4u, 7u}) {
            SCOPED_TRACE(pieces);
            const Outcome got = in_parts(body, pieces);
            ASSERT_EQ(got.ok, expected.ok) << got.error;
            EXPECT_EQ(got.error, expected.error);
            if (expected.ok) {
                EXPECT_EQ(got.items.rows, expected.items.rows);
            }
        }
    }
}

// On a plain body every piece fits where reading in order stands, and is joined.
TEST(ArrayInParts, JoinsThePiecesOfAPlainBody) {
    struct Counted {
        Items items;
        int joined = 0;
        void reserve_for_body(std::size_t bytes) { items.reserve_for_body(bytes); }
        void append(Counted&& later) {
            items.append(std::move(later.items));
            joined += 1 + later.joined;
        }
    };
    const std::string body = items_body(20'000);
    JsonReader r(body);
    Counted out;
    ASSERT_TRUE(read_array_in_parts(
        r, out, [](JsonReader& reader, Counted& part) { return read_item(reader, part.items); },
        PieceOptions{.min_bytes = 1, .max_pieces = 4}));
    EXPECT_EQ(out.items.rows, in_order(body).items.rows);
    EXPECT_EQ(out.joined,
              static_cast<int>(array_parts::piece_count(body.size(), {.min_bytes = 1, .max_pieces = 4})) - 1);
}

// A fault of one element's reading, thrown by whichever thread reads it.
struct ElementFault {
    std::uint32_t id;
};

// How a reading ended: the fault it threw, or its outcome.
struct Ending {
    std::optional<std::uint32_t> thrown;
    Outcome outcome;
};

template <class Read>
Ending ending_of(const Read& read) {
    Ending ending;
    try {
        ending.outcome = read();
    } catch (const ElementFault& fault) {
        ending.thrown = fault.id;
    }
    return ending;
}

// Elements whose reading throws, on a piece's thread or on the calling thread, before or after
// an error in the body: reading in pieces ends as reading in order does (the same fault, or the
// same error), and no exception leaves a thread.
TEST(ArrayInParts, ThrowingElementEndsAsReadingInOrder) {
    const std::string plain = items_body(64);
    std::string broken = plain;  // a value of the wrong type in element 20
    broken.replace(broken.find(R"({"id":20,)"), 9, R"({"id":"x",)");
    const std::vector<std::set<std::uint32_t>> faulty_ids{{0},      {1},      {15},    {16},    {17}, {19},
                                                          {21},     {31},     {32},    {47},    {48}, {63},
                                                          {40, 10}, {33, 50}, {5, 60}, {25, 26}};
    for (const auto& body : {plain, broken}) {
        for (const auto& faulty : faulty_ids) {
            const ReadItem read = [&](JsonReader& r, Items& part) {
                Item item;
                if (!read_record(r, item)) return false;
                if (item.id && faulty.contains(*item.id)) throw ElementFault{*item.id};
                part.rows.emplace_back(item.id, item.name);
                return true;
            };
            const Ending expected = ending_of([&] { return in_order(body, read); });
            for (unsigned pieces : {2u, 3u, 4u, 7u}) {
                SCOPED_TRACE(::testing::Message() << "first faulty id " << *faulty.begin() << ", pieces "
                                                  << pieces << (body == broken ? ", broken body" : ""));
                testing::HangWatch watch("elements that throw", std::chrono::seconds(30));
                const Ending got = ending_of([&] { return in_parts(body, pieces, read); });
                EXPECT_EQ(got.thrown, expected.thrown);
                EXPECT_EQ(got.outcome.ok, expected.outcome.ok);
                EXPECT_EQ(got.outcome.error, expected.outcome.error);
                EXPECT_EQ(got.outcome.items.rows, expected.outcome.items.rows);
            }
        }
    }
}

// An allocation that fails anywhere, on any thread (a part's room, an element, a thread that
// cannot start, the join): reading in pieces either gives what reading in order gives or ends
// with std::bad_alloc; it never hangs and never ends the process.
TEST(ArrayInParts, FailedAllocationAnywhereEndsCleanly) {
    std::string late_fault = items_body(64);
    late_fault.replace(late_fault.find(R"({"id":50,)"), 9, R"({"id":-50,)");
    for (const auto& body : {items_body(64), late_fault}) {
        const Outcome expected = in_order(body);
        Outcome got;
        testing::sweep_failing_allocation([&] { got = in_parts(body, 4); },
                                          [&] {
                                              EXPECT_EQ(got.ok, expected.ok);
                                              EXPECT_EQ(got.error, expected.error);
                                              EXPECT_EQ(got.items.rows, expected.items.rows);
                                          });
    }
}

// The guessed cuts are element starts of a plain body, evenly spread; a body whose first element
// is no object, or whose first key has an escape, gives none.
TEST(ArrayInParts, GuessesCutsWhereTheFirstKeyStartsAnElementAgain) {
    const std::string body = items_body(100);
    const auto starts = array_parts::guess_element_starts(body, 1, 4);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(body.substr(starts[i], 6), R"({"id":)");
        EXPECT_EQ(body[starts[i] - 1], ',');
        EXPECT_GE(starts[i], body.size() * (i + 1) / 4 - 1);
        EXPECT_LT(starts[i], body.size() * (i + 1) / 4 + 30);
    }
    EXPECT_TRUE(array_parts::guess_element_starts("[1,2,3,4,5,6,7,8]", 1, 4).empty());
    EXPECT_TRUE(array_parts::guess_element_starts(R"([{"i\"d":1},{"i\"d":2},{"i\"d":3}])", 1, 2).empty());
    // Fewer cuts than asked when the key does not come again.
    EXPECT_EQ(array_parts::guess_element_starts(R"([{"id":1},{"other":2},{"other":3}])", 1, 3).size(), 0u);
}

TEST(ArrayInParts, PieceCountFollowsSizeAndLimits) {
    const PieceOptions options{.min_bytes = 100, .max_pieces = 3};
    EXPECT_EQ(array_parts::piece_count(99, options), 0u);
    EXPECT_EQ(array_parts::piece_count(150, options), 1u);
    EXPECT_LE(array_parts::piece_count(100'000, options), 3u);
    EXPECT_GE(array_parts::piece_count(100'000, options), 1u);
}

}  // namespace
}  // namespace quarn::api
