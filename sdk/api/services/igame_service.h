/*
 * Abstract contract for the game-facing platform services, from scores to adverts. Test and audit
 * requests go out as records and return void, so their results are left to the events declared
 * with them. Adverts are addressed by ID throughout: the same string is used to load one, ask
 * whether it is loaded and show it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/ab_batch_test_event_args.h"
#include "sdk/api/event_args/ab_test_event_args.h"
#include "sdk/api/event_args/ad_event_args.h"
#include "sdk/api/event_args/audit_event_args.h"
#include "sdk/api/event_args/exit_event_args.h"
#include "sdk/api/event_args/qr_code_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_ab_batch_test_request.h"
#include "sdk/api/records/wy_ab_operation_request_info.h"
#include "sdk/api/records/wy_ab_test_request_info.h"
#include "sdk/api/records/wy_audit_data_info.h"
#include "sdk/api/records/wy_audit_extra_info.h"

namespace WySdk::Api {

// Game services: leaderboards, achievements, A/B tests, audits, adverts, exit.
class IGameService {
public:
    virtual ~IGameService() = default;

    WYSDK_GAME_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void OpenLeaderboards() = 0;
    virtual void OpenAssignLeaderboards(const std::string& lbId) = 0;
    // The score is 64-bit, so values above 2147483647 pass through without being cut.
    virtual void UpdateLbScore(const std::string& lbId, std::int64_t score) = 0;
    virtual void OpenAchievements() = 0;
    // The step is a double, so fractional progress can be passed.
    virtual void AchievementsUnlock(const std::string& achId, double step) = 0;
    virtual void GetABTestInfo(const WyABTestRequestInfo& Info) = 0;
    // Scripts reach this request through the facade, where a null argument has already become an
    // empty request; an implementation should expect blank fields.
    virtual void GetABBatchTestInfo(const WyABBatchTestRequest& request) = 0;
    virtual void SendTestLockOperation(const WyABOperationRequestInfo& info) = 0;
    virtual void GetAuditInfo(const std::string& eventid, const WyAuditDataInfo& dataInfo,
                              const WyAuditExtraInfo& extraInfo) = 0;
    virtual void RestartGame() = 0;
    // Loading returns no status. A caller can poll IsRewardedVideoAdLoaded with the same ID before
    // it calls ShowRewardedVideoAd, which cannot report failure through its return type either.
    virtual void LoadRewardedVideoAd(const std::string& adId) = 0;
    virtual bool IsRewardedVideoAdLoaded(const std::string& adId) = 0;
    virtual void ShowRewardedVideoAd(const std::string& adId) = 0;
    // Interstitials have their own load, query and show calls, separate from the rewarded ones.
    virtual void LoadInterstitialAd(const std::string& adId) = 0;
    virtual bool IsInterstitialAdLoaded(const std::string& adId) = 0;
    virtual void ShowInterstitialAd(const std::string& adId) = 0;
    virtual void SetHotFixedVersion(const std::string& hotVersion) = 0;
    // One of the few calls here that gives its outcome directly, as a bool.
    virtual bool SwitchIcon(const std::string& iconName) = 0;
    virtual void GetQrCode() = 0;
    virtual void ExitGame() = 0;
};

} // namespace WySdk::Api
