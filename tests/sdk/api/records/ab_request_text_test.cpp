/*
 * Pins the exact JSON text that the two AB test request records write for themselves. The tests
 * fill a record, pass it to toJsonString and compare the result with a literal, or parse it back
 * where escaping is the point. The literals cover the whole text, so a change in member order, in
 * the spelling of a flag or in which empty members are left out fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/record.h"
#include "sdk/api/records/wy_ab_batch_test_request.h"
#include "sdk/api/records/wy_ab_test_request_info.h"

namespace {

using namespace WySdk::Api;

WyABTestRequestInfo Single() {
    WyABTestRequestInfo info;
    info.gameUserId = "u";
    info.paramKey = "k";
    info.defaultValue = "d";
    info.requestId = "r";
    return info;
}

TEST(ABRequestText, SingleRequestHasItsFiveMembersInOrder) {
    const WyABTestRequestInfo info = Single();
    EXPECT_EQ(
        info.toJsonString(info),
        R"({"gameUserId":"u","paramKey":"k","preLabeling":"False","defaultValue":"d","requestId":"r"})");

    WyABTestRequestInfo labelled = Single();
    labelled.preLabeling = true;
    // "0z" would sort before "a", so adding it second tells insertion order from key order.
    labelled.attributes["a"] = "1";
    labelled.attributes["0z"] = "2";
    EXPECT_EQ(WyABTestRequestInfo{}.toJsonString(labelled),
              R"({"gameUserId":"u","paramKey":"k","preLabeling":"True","defaultValue":"d","requestId":"r",)"
              R"("attributes":{"a":"1","0z":"2"}})")
        << "the text is of the argument, attributes in insertion order";

    const WyABTestRequestInfo empty;
    EXPECT_EQ(empty.toJsonString(empty),
              R"({"gameUserId":"","paramKey":"","preLabeling":"False","defaultValue":"","requestId":""})");
}

TEST(ABRequestText, BatchRequestWritesTheKeyArrayAsAnEscapedText) {
    WyABBatchTestRequest request;
    request.defaultValue = "d";
    request.requestId = "r";
    // The keys are written as one string value that holds the array text, and an empty key leaves
    // nothing between its commas.
    request.paramKeys = {"x", "", "y"};
    EXPECT_EQ(request.toJsonString(request),
              R"({"gameUserId":"","defaultValue":"d","requestId":"r","paramKeys":"[\"x\",,\"y\"]"})");

    // With no keys the paramKeys member is left out altogether, as attributes is when it is empty.
    request.paramKeys.clear();
    request.attributes["a"] = "1";
    EXPECT_EQ(request.toJsonString(request),
              R"({"gameUserId":"","defaultValue":"d","requestId":"r","attributes":{"a":"1"}})");

    request.attributes.clear();
    EXPECT_EQ(request.toJsonString(request), R"({"gameUserId":"","defaultValue":"d","requestId":"r"})");
}

TEST(ABRequestText, QuotesAndBackslashesAreEscapedSoNoMemberCanBeInjected) {
    WyABTestRequestInfo info = Single();
    // Unescaped, this value would close its string and add a second member named admin.
    info.gameUserId = R"(u","admin":"1)";
    info.attributes[R"(k"\)"] = "line\nnext";
    const std::string text = info.toJsonString(info);
    const auto json = engine::ParseJson(text);
    ASSERT_TRUE(json.has_value()) << text;
    EXPECT_EQ((*json)["gameUserId"], R"(u","admin":"1)");
    EXPECT_FALSE(json->contains("admin"));
    EXPECT_EQ((*json)["attributes"][R"(k"\)"], "line\nnext");

    WyABBatchTestRequest batch;
    batch.paramKeys = {R"(a"b)", "c"};
    const auto batchJson = engine::ParseJson(batch.toJsonString(batch));
    ASSERT_TRUE(batchJson.has_value());
    // paramKeys is a string inside the JSON, so a second parse is needed to reach the array, and
    // the quote in a"b is escaped twice.
    const auto keys = engine::ParseJson((*batchJson)["paramKeys"].get<std::string>());
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, nlohmann::ordered_json::parse(R"(["a\"b","c"])"));
}

} // namespace
