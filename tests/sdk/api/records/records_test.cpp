/*
 * Checks the plain data records of the SDK API: their default values, their JSON text, some
 * constants and the names of nested enums. Records are written with engine::ToJson and read with
 * engine::FromJson. Several tests compare whole texts, so adding, renaming or reordering a field
 * of those records shows up as a failure.
 */
#include <gtest/gtest.h>

#include "platform/engine/record.h"
#include "sdk/api/constants/wy_event_constants.h"
#include "sdk/api/constants/wy_slot_type.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/records/wy_ab_batch_test_result.h"
#include "sdk/api/records/wy_community_info.h"
#include "sdk/api/records/wy_cpu_frequency_info.h"
#include "sdk/api/records/wy_multi_line_text_params.h"
#include "sdk/api/records/wy_share_info.h"
#include "sdk/api/records/wy_submit_user_info.h"
#include "sdk/api/records/wy_web_page_info.h"

namespace {

using namespace WySdk::Api;

TEST(SdkRecords, DefaultsAreEmptyExceptWhereNamed) {
    const WyWebPageInfo page;
    EXPECT_EQ(page.backWidth, 60);
    EXPECT_EQ(page.backHeight, 60);
    EXPECT_EQ(page.closeWidth, 60);
    EXPECT_EQ(page.closeHeight, 60);
    EXPECT_EQ(page.marginLeft + page.marginRight + page.marginTop + page.marginBottom, 0);
    EXPECT_EQ(page.url, "");

    const WyCommunityInfo community;
    EXPECT_TRUE(community.useCommunity);
    EXPECT_TRUE(community.useCustomerService);
    EXPECT_TRUE(community.useRaiders);
    EXPECT_EQ(community.padding, 0);
    EXPECT_EQ(community.registrationTimestamp, 0);

    EXPECT_EQ(WySlotType::OTHER_TYPES, 65535);
    // The member name and the text it holds are spelled differently, so the text itself is what
    // has to be pinned.
    EXPECT_EQ(WyEventConstants::onFecthMobileCode, "OnFetchMobileCode");
    EXPECT_EQ(WyEventConstants::eventName, "EventName");
    EXPECT_EQ(WyEventConstants::OnQrCodeResult, "OnQrCodeResult");
}

TEST(SdkRecords, WriteInDeclarationOrderAndReadBack) {
    WyWebPageInfo page;
    page.url = "https://x";
    // 12 differs from the default 60, which tells closeWidth apart from the three other sizes in
    // the text below.
    page.closeWidth = 12;
    EXPECT_EQ(
        engine::ToJson(page),
        R"({"url":"https://x","orientation":"","marginLeft":0,"marginRight":0,"marginTop":0,"marginBottom":0,)"
        R"("backWidth":60,"backHeight":60,"closeWidth":12,"closeHeight":60,"closeImgPath":"","backImgPath":"",)"
        R"("closePosition":"","backPosition":""})");
    WyWebPageInfo back;
    // The target starts at 0 instead of the default 60, so the match below holds only if reading
    // overwrites the field.
    back.backWidth = 0;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(page), back));
    EXPECT_EQ(engine::ToJson(back), engine::ToJson(page));

    WyShareInfo share;
    // shareType holds the number as text; it is not assigned from the ShareType enum.
    share.shareType = "6";
    share.toCurrentGroup = true;
    WyShareInfo shareBack;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(share), shareBack));
    EXPECT_EQ(shareBack.shareType, "6");
    EXPECT_TRUE(shareBack.toCurrentGroup);

    WyABBatchTestResult batch;
    // An unset results member is written as null instead of being left out.
    EXPECT_EQ(engine::ToJson(batch), R"({"appId":"","gameUserId":"","requestId":"","results":null})");

    // The privacy state stores this by property name, so names and order are part of a stored text.
    UserRegionInfoEventArgs region;
    region.Country = "DE";
    region.IsReported = true;
    EXPECT_EQ(engine::ToJson(region),
              R"({"States":0,"Message":"","Age":0,"LimitedAge":0,"Country":"DE","IsReported":true})");
}

TEST(SdkRecords, NotificationParamsKeepTheirOwnArgumentOrder) {
    // The constructor takes briefText, longTitle and lines before slotType, while the JSON puts
    // them last. The first four arguments are all texts and could be swapped without a compile
    // error, so each has its own value here.
    const WyMultiLineTextParams params("t", "x", "brief", "long", {"a", "b"}, WySlotType::LIVE_VIEW,
                                       WyIconParams("s", "l"), std::nullopt);
    EXPECT_EQ(params.title, "t");
    EXPECT_EQ(params.text, "x");
    EXPECT_EQ(params.briefText, "brief");
    EXPECT_EQ(params.longTitle, "long");
    EXPECT_EQ(params.slotType, 4);
    ASSERT_TRUE(params.icon.has_value());
    EXPECT_EQ(params.icon->largeIcon, "l");
    EXPECT_FALSE(params.want.has_value());
    EXPECT_EQ(engine::ToJson(params),
              R"({"title":"t","text":"x","slotType":4,"icon":{"smallIcon":"s","largeIcon":"l"},"want":null,)"
              R"("briefText":"brief","longTitle":"long","lines":["a","b"]})");
}

TEST(SdkRecords, NestedEnumsHaveNameTables) {
    // Name and number are checked separately, because a new enumerator placed earlier in the list
    // could shift the number while the name stayed right.
    EXPECT_EQ(engine::EnumName(WySubmitUserInfo::SubmitType::realNameFinish), "realNameFinish");
    EXPECT_EQ(static_cast<int>(WySubmitUserInfo::SubmitType::realNameFinish), 7);
    EXPECT_EQ(engine::EnumName(WyShareInfo::ShareType::Harmony), "Harmony");
    EXPECT_EQ(static_cast<int>(WyShareInfo::ShareType::Harmony), 18);
    EXPECT_EQ(engine::EnumName(WyWebPageInfo::WebActionButtonPosition::rightBottom), "rightBottom");
}

} // namespace
