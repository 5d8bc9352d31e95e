#include "sdk/api/sdk_client_factory.h"

#include <mutex>
#include <utility>

#include "sdk/android/sdk_client.h"

namespace WySdk::Api {
namespace {

std::mutex& BuilderMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

SdkClientFactory::Builder& TestBuilder() {
    static auto* builder = new SdkClientFactory::Builder;
    return *builder;
}

std::shared_ptr<ISdkClient> BuildRealClient() {
    return std::make_shared<WySdk::Android::SdkClient>();
}

} // namespace

std::shared_ptr<ISdkClient> SdkClientFactory::BuildSdkClient() {
    Builder builder;
    {
        std::lock_guard lock(BuilderMutex());
        builder = TestBuilder();
    }
    return builder ? builder() : BuildRealClient();
}

void SdkClientFactory::SetBuilderForTests(Builder builder) {
    std::lock_guard lock(BuilderMutex());
    TestBuilder() = std::move(builder);
}

} // namespace WySdk::Api
