/*
 * Holds the content and target of a share request, together with the numbered list of known
 * targets. The same record travels both ways: into ShareTo, and back from a share listener.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"

namespace WySdk::Api {

// A share request (ShareTo); also what a share listener returns.
struct WyShareInfo {
    // Share targets.
    enum class ShareType : std::int32_t {
        // The values are written out and run from 0 to 18; the names are repeated in the same
        // order in the enum name list below.
        PhotoAlbum = 0,
        WeChatFriends = 1,
        WeChatMoments = 2,
        QQFriends = 3,
        QZone = 4,
        SinaWeibo = 5,
        Facebook = 6,
        Messager = 7,
        Instagram = 8,
        Twitter = 9,
        Alipay = 10,
        Tiktok = 11,
        WhatsAPP = 12,
        LinkedIn = 13,
        Taptap = 14,
        DouYin = 15,
        WeChatImage = 16,
        WeChatCaptureScreen = 17,
        Harmony = 18
    };

    // A text, not a ShareType, so the compiler does not check it against the enum.
    std::string shareType;
    std::string imgPath;
    std::string shareContent;
    std::string shareTitle;
    std::string targetUrl;
    bool isSysSocial = false;
    // The id and path fields with plural names are single strings, not vectors.
    std::string tagIds;
    std::string partyIds;
    std::string videoPaths;
    std::string imageVideoPaths;
    std::string query;
    std::string imageUrlId;
    std::string imagePreviewUrlId;
    std::string imagePreviewUrl;
    bool toCurrentGroup = false;
};
NIB_RECORD(WyShareInfo, shareType, imgPath, shareContent, shareTitle, targetUrl, isSysSocial, tagIds,
           partyIds, videoPaths, imageVideoPaths, query, imageUrlId, imagePreviewUrlId, imagePreviewUrl,
           toCurrentGroup)
NIB_ENUM_NAMES(WyShareInfo::ShareType, PhotoAlbum, WeChatFriends, WeChatMoments, QQFriends, QZone, SinaWeibo,
               Facebook, Messager, Instagram, Twitter, Alipay, Tiktok, WhatsAPP, LinkedIn, Taptap, DouYin,
               WeChatImage, WeChatCaptureScreen, Harmony)

} // namespace WySdk::Api
