// Arbitrary texts to the SDK callback receiver's dispatch: no crash, no leak, no escaping exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "sdk/api/receiver/wy_game_sdk.h"

namespace {

WySdk::Api::WyGameSDK& Receiver() {
    // The player owns the object; holding no static copy keeps exit-time teardown in the player's order.
    static WySdk::Api::WyGameSDK* receiver = [] {
        engine::Log::SetStderrSink(false);
        // Tear the scene down before the player itself goes at exit.
        engine::Player::Get();
        std::atexit([] { engine::Player::Get().Reset(); });
        auto* r = engine::SceneObject::Create(WySdk::Api::WyGameSDK::kObjectName)
                      ->AddComponent<WySdk::Api::WyGameSDK>();
        // Subscribers make every argument object get built and handed out.
        r->OnLogin().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnABBatchTestResult().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnABTestResult().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnAdResult().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnShareListener().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnQueryRealName().Subscribe([](WySdk::Api::Sender, const auto&) {});
        r->OnLimitNotify().Subscribe([](WySdk::Api::Sender, const auto&) {});
        return r;
    }();
    return *receiver;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Receiver().ForwardEvent(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
