#pragma once
// Builds the platform client the facade owns.

#include <functional>
#include <memory>

#include "sdk/api/services/isdk_client.h"

namespace WySdk::Api {

// Makes the facade's platform client with the builder the program installed where it is composed
// (nibgame installs the Android client's), or with a test's builder in its place.
class SdkClientFactory {
public:
    using Builder = std::function<std::shared_ptr<ISdkClient>()>;

    // A new platform client; null when no builder is installed.
    static std::shared_ptr<ISdkClient> BuildSdkClient();
    // Installs how the program makes its platform client; an empty builder removes it.
    static void SetBuilder(Builder builder);
    // Puts a builder in front of the program's one; an empty one removes it again.
    static void SetBuilderForTests(Builder builder);
};

} // namespace WySdk::Api
