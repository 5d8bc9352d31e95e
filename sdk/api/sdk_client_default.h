#pragma once
// The client of a detached facade: base defaults for every operation, events that never fire.

#include "sdk/api/base_sdk_client.h"

namespace WySdk::Api {

// A client that answers every operation with the base client's empty results and does nothing else.
class DefaultSdkClient final : public BaseSdkClient {
public:
    ResultEventList<AccountEventArgs>& OnLogin() override { return onLogin_; }
    void InitDc(const std::string&) override {}
    void SubmitRoleData(const WySubmitUserInfo&) override {}
    void Login(const std::string&) override {}
    void Logout() override {}
    void Logout(const std::string&) override {}
    void Logout(const std::string&, bool) override {}
    void GetVerifiedInfo() override {}
    std::string GetDcPlatform() override { return {}; }

private:
    ResultEvent<AccountEventArgs> onLogin_;
};

} // namespace WySdk::Api
