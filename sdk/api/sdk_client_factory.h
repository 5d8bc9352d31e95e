#pragma once
// Builds the platform client the facade owns.

#include <functional>
#include <memory>

#include "sdk/api/services/isdk_client.h"

namespace WySdk::Api {

// Makes the facade's platform client: the Android client, or what a test put in its place.
class SdkClientFactory {
public:
    using Builder = std::function<std::shared_ptr<ISdkClient>()>;

    // A new platform client.
    static std::shared_ptr<ISdkClient> BuildSdkClient();
    // Replaces the builder; an empty one restores the real client.
    static void SetBuilderForTests(Builder builder);
};

} // namespace WySdk::Api
