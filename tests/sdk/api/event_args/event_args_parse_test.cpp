/*
 * Feeds JSON and plain text to the event argument parsers and checks how each handles bad input.
 * The account parser throws on malformed text, whereas the batch parser returns no value and
 * reports through Debuger, which stays silent until enabled. The ad arguments never fail on the
 * texts tried here: an unrecognised one becomes the enum's unknown member.
 */
#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "sdk/api/debug/debuger.h"
#include "sdk/api/event_args/ab_batch_test_event_args.h"
#include "sdk/api/event_args/account_event_args.h"
#include "sdk/api/event_args/ad_event_args.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using namespace WySdk::Api;

TEST(EventArgsParse, RecordParsesReadByFieldNameAndRejectNonObjects) {
    EXPECT_FALSE(AccountEventArgs::GetWyUserInfo("").has_value());
    const auto user = AccountEventArgs::GetWyUserInfo(R"({"sdkUid":"7","other":1,"qovToken":5})");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->sdkUid, "7");
    // The unlisted key "other" is ignored, and the number 5 is not converted to text for qovToken.
    EXPECT_EQ(user->qovToken, "") << "a value of the wrong type keeps the default";
    EXPECT_THROW(AccountEventArgs::GetWyUserInfo("{"), engine::FormatError);
    EXPECT_THROW(AccountEventArgs::GetWyUserInfo("[]"), engine::FormatError);
}

// The fixture supplies the log that the error checks read.
class BatchParse : public nibtest::PlayerTest {};

TEST_F(BatchParse, MissingResultsStayNoneAndBadTextsGiveNoneWithALogLine) {
    const auto result = ABBatchTestEventArgs::GetABBatchTestInfo(R"({"appId":"a","requestId":7})");
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->results.has_value());
    EXPECT_EQ(result->appId, "a");
    // Unlike the account parser, this one turns a number into text, so 7 is read as "7".
    EXPECT_EQ(result->requestId, "7");
    EXPECT_EQ(result->gameUserId, "");

    EXPECT_FALSE(ABBatchTestEventArgs::GetABBatchTestInfo("").has_value());
    EXPECT_FALSE(ABBatchTestEventArgs::GetABBatchTestInfo("{").has_value());
    EXPECT_TRUE(log.Entries().empty()) << "the SDK debug logger is off by default";

    Debuger::SetEnable(true);
    EXPECT_FALSE(ABBatchTestEventArgs::GetABBatchTestInfo(R"({"results":5})").has_value());
    EXPECT_FALSE(ABBatchTestEventArgs::GetABBatchTestInfo(R"({"results":[1]})").has_value());
    EXPECT_FALSE(ABBatchTestEventArgs::GetABBatchTestInfo("[]").has_value());
    // Only the three calls made after SetEnable(true) count: results as a number, a non-object
    // element, and an array at the top level. The earlier "{" failure left no line.
    EXPECT_EQ(log.Count(engine::LogKind::Error, "WyABBatchTestResult GetABBatchTestInfo error: "), 3u);
}

TEST(AdEventArgs, EnumsReadByExactNameOrByNumber) {
    struct Case {
        const char* adType;
        AdTypeEnum type;
        const char* adResultEvent;
        AdResultEventEnum event;
    };
    // Names are case-sensitive, so "interstitial" gives Unknown. Numeric text selects by value,
    // with surrounding spaces accepted: " 0 " gives RewardedVideo and "4" gives OnClick, but "x1"
    // is neither a name nor a number.
    const Case cases[] = {
        {"Interstitial", AdTypeEnum::Interstitial, "OnReward", AdResultEventEnum::OnReward},
        {"interstitial", AdTypeEnum::Unknown, "onreward", AdResultEventEnum::OnUnKnow},
        {"", AdTypeEnum::Unknown, "", AdResultEventEnum::OnUnKnow},
        {"1", AdTypeEnum::Interstitial, "4", AdResultEventEnum::OnClick},
        {" 0 ", AdTypeEnum::RewardedVideo, "x1", AdResultEventEnum::OnUnKnow},
        {"RewardedVideo", AdTypeEnum::RewardedVideo, "OnLoad", AdResultEventEnum::OnLoad},
    };
    for (const Case& c : cases) {
        // Names the failing row by its adType text, since all rows share the same checks.
        SCOPED_TRACE(c.adType);
        const AdEventArgs args(3, c.adType, "id", c.adResultEvent, "res");
        EXPECT_EQ(args.States, 3);
        EXPECT_EQ(args.AdId, "id");
        EXPECT_EQ(args.AdResult, "res");
        EXPECT_EQ(args.AdType, c.type);
        EXPECT_EQ(args.AdResultEvent, c.event);
    }
}

} // namespace
