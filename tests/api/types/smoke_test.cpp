/*
 * Smoke test of read_document: a paginated envelope, the error text for a missing required field,
 * and a raw JSON value written back unchanged.
 */
#include <gtest/gtest.h>
#include "api/types/envelopes.hpp"
#include "api/types/special_kinds.hpp"
using namespace quarn::api;
TEST(Smoke, Page) {
  // The data list mixes an object and a one-element array; both are read as Site.
  auto r = read_document<PaginatedResponse<Site>>(R"({"totalCount": 2, "data": [{"id":"a"}, ["b"]]})");
  ASSERT_TRUE(r.has_value()) << r.error().to_string();
  EXPECT_EQ(r->data.size(), 2u);
  auto e = read_document<PaginatedResponse<Site>>("{}");
  ASSERT_FALSE(e);
  // The error text gives the missing key and the position where reading stopped.
  EXPECT_EQ(e.error().to_string(), "missing field `totalCount` at line 1 column 2");
  auto j = read_document<nlohmann::json>(R"({"a":[1,-2,3.5,"x",null,true]})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->dump(), R"({"a":[1,-2,3.5,"x",null,true]})");
}
