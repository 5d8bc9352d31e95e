/*
 * Declares the abstract contract for login, logout, account switching and binding, with no state
 * or behaviour of its own. Callers invoke an operation through this interface, and since nearly
 * all operations return void, outcomes have to come back through the event accessors that the two
 * macro lists declare. Code-based flows run in two calls: one asks for a code, a second passes the
 * code back with the same identifying arguments.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/account_event_args.h"
#include "sdk/api/event_args/bind_account_event_args.h"
#include "sdk/api/event_args/get_channel_user_info_event_args.h"
#include "sdk/api/event_args/verify_code_event_args.h"
#include "sdk/api/event_args/wy_fetch_mobile_code_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_submit_user_info.h"

namespace WySdk::Api {

// Login, logout, account switching and binding.
class ILoginService {
public:
    virtual ~ILoginService() = default;

    WYSDK_ON_LOGIN_EVENT(WYSDK_PURE_EVENT_ACCESSOR)
    WYSDK_LOGIN_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void SubmitRoleData(const WySubmitUserInfo& userInfo) = 0;
    virtual void Login(const std::string& channelName) = 0;
    // The three overloads share one name, so a class that declares just one of them hides the
    // others for calls made through its own type.
    virtual void Logout() = 0;
    virtual void Logout(const std::string& channelName) = 0;
    virtual void Logout(const std::string& channelName, bool isClearHistory) = 0;
    virtual void SwitchAccount(const std::string& channelName) = 0;
    virtual void SwitchSDKAccount(const std::string& channelName) = 0;
    virtual void BindAccount(const std::string& bindLoginChannelName) = 0;
    virtual void BindEmailAccount(const std::string& email) = 0;
    // The one operation here that hands its result straight back instead of returning void.
    virtual std::string GetCountryCodeLists() = 0;
    virtual void FetchMobileCode(const std::string& countryCode, const std::string& phoneNumber) = 0;
    virtual void BindMobile(const std::string& countryCode, const std::string& phoneNumber,
                            const std::string& mobileCode) = 0;
    virtual void FetchMobileCodeByChannelUid(const std::string& channelUid) = 0;
    virtual void BindMobileByChannelUid(const std::string& channelUid, const std::string& mobileCode) = 0;
    virtual void GetCodeByUser(const std::string& loginSource, const std::string& channelName,
                               const std::string& countryCode, const std::string& number) = 0;
    // Repeats the four arguments of GetCodeByUser in the same order and adds the code. All five
    // are strings, so a swapped pair still compiles.
    virtual void VerifyCodeByUser(const std::string& loginSource, const std::string& channelName,
                                  const std::string& countryCode, const std::string& number,
                                  const std::string& code) = 0;
    virtual void GetCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                     const std::string& channelUid) = 0;
    virtual void VerifyCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                        const std::string& channelUid, const std::string& code) = 0;
    virtual void SetEmailRegistSwitch(bool isHide) = 0;
    virtual void GetChannelUserInfo(const std::string& channelName) = 0;
};

} // namespace WySdk::Api
