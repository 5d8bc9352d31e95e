/*
 * Keeps two replaceable builders behind one mutex and makes a platform client from whichever
 * applies. A test builder wins over the program's, and removing it brings the program's back into
 * effect. Builders should be installed before a client is asked for, since a client already built
 * is not touched by a later change.
 */
#include "sdk/api/sdk_client_factory.h"

#include <mutex>
#include <utility>

namespace WySdk::Api {
namespace {

struct Builders {
    std::mutex mutex;
    SdkClientFactory::Builder program;
    SdkClientFactory::Builder test;
};

// Never destroyed: a late facade construction during static shutdown still finds it.
Builders& State() {
    static auto* builders = new Builders;
    return *builders;
}

} // namespace

std::shared_ptr<ISdkClient> SdkClientFactory::BuildSdkClient() {
    // The builder is copied under the lock and run after it is released, so a slow builder blocks
    // nobody and one that calls SetBuilder itself does not deadlock.
    Builder builder;
    {
        std::lock_guard lock(State().mutex);
        builder = State().test ? State().test : State().program;
    }
    return builder ? builder() : nullptr;
}

void SdkClientFactory::SetBuilder(Builder builder) {
    std::lock_guard lock(State().mutex);
    State().program = std::move(builder);
}

void SdkClientFactory::SetBuilderForTests(Builder builder) {
    std::lock_guard lock(State().mutex);
    State().test = std::move(builder);
}

} // namespace WySdk::Api
