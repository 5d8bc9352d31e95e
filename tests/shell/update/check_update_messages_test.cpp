/*
 * Pins the JSON of the update check in both directions. The request is compared as one whole
 * string, so the order and spelling of its members count, while a good answer is checked field by
 * field and malformed ones must give no value. Both messages have the same shape: an array holding
 * a header object and then an array of records.
 */
#include <string>

#include <gtest/gtest.h>

#include "shell/update/check_update_messages.h"

namespace {

using namespace NibGame;

TEST(CheckUpdateMessages, TheRequestTextIsTheHeaderAndAnArrayOfTheParameters) {
    RequestHeader header;
    header.v = "1.2.3";
    header.mv = "i_am_meta_version";
    header.ct = 0;
    header.sk = "device-1";
    header.st = -999;
    header.aid = "com.example.game";
    header.lang = "en_US";
    header.pf = "android";
    CheckUpdateParam param;
    param.method = "checkUpdate";
    param.pname = "com.example.game";
    param.resVersion = "1.2.3.45";
    param.sk = "device-1";

    // uk, notify, dcDeq and clientUid are not set above and still appear with their defaults, so a
    // member is not left out for being empty.
    EXPECT_EQ(CheckUpdateRequestText(header, param),
              R"([{"v":"1.2.3","mv":"i_am_meta_version","ct":0,"sk":"device-1","st":-999,)"
              R"("aid":"com.example.game","lang":"en_US","pf":"android","uk":"","notify":false},)"
              R"([{"method":"checkUpdate","dcDeq":0,"pname":"com.example.game","resVersion":"1.2.3.45",)"
              R"("sk":"device-1","clientUid":0}]])");
}

TEST(CheckUpdateMessages, EmptyRecordsWriteEveryMemberWithEmptyTexts) {
    EXPECT_EQ(CheckUpdateRequestText({}, {}),
              R"([{"v":"","mv":"","ct":0,"sk":"","st":0,"aid":"","lang":"","pf":"","uk":"","notify":false},)"
              R"([{"method":"","dcDeq":0,"pname":"","resVersion":"","sk":"","clientUid":0}]])");
    // The nested gv and gUpdate records are written out in full as well, not as null.
    EXPECT_EQ(engine::ToJson(CheckUpdateResult{}),
              R"({"retCode":0,"gv":{"pname":"","minVersion":"","maxVersion":"","forceUpdateURL":""},)"
              R"("gUpdate":{"id":0,"pname":"","version":"","resVersion":"","patchCreateTime":0,)"
              R"("urgentResVersion":"","urgentPatchCreateTime":0},"urgentLevel":0})");
}

TEST(CheckUpdateMessages, AnAnswerGivesTheHeaderAndTheFirstResult) {
    // The unknown member extra must be ignored and not refuse the answer. The patch times, such as
    // 1700000000123, are past what 32 bits hold, so the checks below also show that they are kept
    // whole.
    const auto answer = ParseCheckUpdateAnswer(
        R"([{"ts":1700000000,"errCode":0,"st":3},[{"retCode":200,"gv":{"pname":"com.example.game",)"
        R"("minVersion":"1.0.0","maxVersion":"2.0.0","forceUpdateURL":"https://example.com/store"},)"
        R"("gUpdate":{"id":7,"pname":"com.example.game","version":"1.2.3","resVersion":"1.2.3.46",)"
        R"("patchCreateTime":1700000000123,"urgentResVersion":"1.2.3.47","urgentPatchCreateTime":1700000000456},)"
        R"("urgentLevel":2,"extra":true}]])");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->header.ts, 1700000000);
    EXPECT_EQ(answer->header.st, 3);
    EXPECT_EQ(answer->result.retCode, 200);
    EXPECT_EQ(answer->result.gv.forceUpdateURL, "https://example.com/store");
    EXPECT_EQ(answer->result.gUpdate.id, 7);
    EXPECT_EQ(answer->result.gUpdate.resVersion, "1.2.3.46");
    EXPECT_EQ(answer->result.gUpdate.patchCreateTime, 1700000000123);
    EXPECT_EQ(answer->result.gUpdate.urgentPatchCreateTime, 1700000000456);
    EXPECT_EQ(answer->result.urgentLevel, 2);
}

TEST(CheckUpdateMessages, AnswersOfAnotherShapeAreRefused) {
    // The later texts are valid JSON that fails on structure: no second element, an empty result
    // list, an object where the list belongs, or a number where the header or the result should be
    // an object. With [{"errCode":0},[]] the outer shape is right, but there is no first result to
    // give.
    for (const char* text : {"", "not json", "{}", "[]", R"([{"errCode":0}])", R"([{"errCode":0},[]])",
                             R"([{"errCode":0},{}])", R"([1,[{"retCode":200}]])", R"([{},[2]])"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseCheckUpdateAnswer(text).has_value());
    }
}

} // namespace
