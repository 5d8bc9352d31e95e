#pragma once
// A fixture for the Android client: a callback receiver, a fresh player, and helpers that describe
// recorded Java calls as one line of text.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/android/desktop_native_sdk.h"
#include "platform/android/native_class.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "sdk/android/sdk_client.h"
#include "sdk/api/receiver/wy_game_sdk.h"
#include "sdk/windows/main_thread_helper.h"
#include "tests/support/android/recording_native_class.h"
#include "tests/support/engine/stepped_player.h"

namespace androidtest {

// `void logout(String, boolean) <- "Dummy", true`: the signature and the argument values.
inline std::string Describe(const android::JavaCall& call) {
    std::string text = call.Signature() + " <-";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        text += i == 0 ? " " : ", ";
        std::visit(
            [&text](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    text += "null";
                } else if constexpr (std::is_same_v<V, android::JavaObject>) {
                    text += "<" + value.ClassName() + ">";
                } else {
                    text += nlohmann::json(value).dump();
                }
            },
            call.args[i]);
    }
    return text;
}

class AndroidClientTest : public nibtest::PlayerTest {
protected:
    AndroidClientTest() {
        engine::Log::SetMainThreadToCurrent();
        MakeReceiver();
    }
    ~AndroidClientTest() override {
        client.reset();
        receiverObject.reset();
        engine::ResetProcessState();
    }

    // A second run of the program: the client goes, the process state is reset and the receiver
    // is made again.
    void Restart() {
        client.reset();
        receiverObject.reset();
        engine::ResetProcessState();
        MakeReceiver();
    }
    void MakeReceiver() {
        receiverObject = engine::SceneObject::Create(WySdk::Api::WyGameSDK::kObjectName);
        receiver = receiverObject->AddComponent<WySdk::Api::WyGameSDK>();
    }

    // Puts a recording fake in place of the native bridge, then builds the client.
    android::RecordingNativeClass& UseRecordingBridge() {
        bridge = std::make_shared<android::RecordingNativeClass>();
        android::NativeClasses::Register(android::kNativeSdkBridgeClass, bridge);
        client = std::make_unique<WySdk::Android::SdkClient>();
        return *bridge;
    }

    std::shared_ptr<engine::SceneObject> receiverObject;
    WySdk::Api::WyGameSDK* receiver = nullptr;
    std::unique_ptr<WySdk::Android::SdkClient> client;
    std::shared_ptr<android::RecordingNativeClass> bridge;
};

} // namespace androidtest
