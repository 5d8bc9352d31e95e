#pragma once
// The platform client test fakes build on: it supplies what every client must (doing nothing), and
// opens every event list to the test, which raises an event as the platform would:
// `client.OnLogoutEvent.Raise(&client, args)`.

#include <string>

#include "sdk/api/base_sdk_client.h"

namespace nibtest {

class StubSdkClient : public WySdk::Api::BaseSdkClient {
public:
    WySdk::Api::ResultEventList<WySdk::Api::AccountEventArgs>& OnLogin() override { return OnLoginEvent; }
    void InitDc(const std::string&) override {}
    void SubmitRoleData(const WySdk::Api::WySubmitUserInfo&) override {}
    void Login(const std::string&) override {}
    void Logout() override {}
    void Logout(const std::string&) override {}
    void Logout(const std::string&, bool) override {}
    void GetVerifiedInfo() override {}
    std::string GetDcPlatform() override { return ""; }

    WySdk::Api::ResultEvent<WySdk::Api::AccountEventArgs> OnLoginEvent;
#define NIBTEST_OPEN_EVENT_LIST(Name, ...) using BaseSdkClient::Name##Event;
    WYSDK_BASE_CLIENT_EVENTS(NIBTEST_OPEN_EVENT_LIST)
#undef NIBTEST_OPEN_EVENT_LIST
    using BaseSdkClient::OnShareListenerEvent;
};

} // namespace nibtest
