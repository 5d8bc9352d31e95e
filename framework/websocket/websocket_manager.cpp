/*
 * Keeps the process-wide component in a resettable slot and runs one client and its event wrapper
 * as a pair. Connect builds both around the listener last given to Initialize, and Update drives
 * them each frame until Disconnect or OnDestroy ends them. Whether client_ is set decides
 * everything: Connect refuses while it is, even if its socket failed, and Send drops data without
 * it.
 */
#include "framework/websocket/websocket_manager.h"

#include "framework/websocket/ws_log.h"
#include "platform/engine/errors.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {
namespace {

engine::Ref<WebSocketManager>& Slot() {
    static engine::Ref<WebSocketManager> slot;
    return slot;
}

} // namespace

WebSocketManager* WebSocketManager::Instance() {
    engine::Ref<WebSocketManager>& slot = Slot();
    if (WebSocketManager* existing = slot.Get()) {
        return existing;
    }
    auto obj = engine::SceneObject::Create("WebSocketManager");
    WebSocketManager* manager = obj->AddComponent<WebSocketManager>();
    engine::Player::Get().DontDestroyOnLoad(*obj);
    slot = engine::Ref<WebSocketManager>(manager);
    return manager;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Slot().Reset(); })

void WebSocketManager::Initialize(std::shared_ptr<WebSocketEventListener> listener) {
    listener_ = std::move(listener);
}

bool WebSocketManager::Connect(const std::string& wsUrl, int receiveBufferSize) {
    if (client_) {
        WSLog::LogError("Connect error, client not null");
        return false;
    }
    // Checked before either member is assigned, so a size of 0 leaves the manager unchanged and
    // Connect can be called again.
    if (receiveBufferSize < 1) {
        throw engine::ArgumentError("WebSocketManager.Connect: receiveBufferSize must be at least 1");
    }
    listenerWrap_ = std::make_shared<EventListenerWrap>(listener_);
    client_ = std::make_unique<WebSocketClient>(receiveBufferSize, listenerWrap_->Wrap(), maxFrameLength_);
    client_->Connect(wsUrl);
    // True means a client was started, not that the connection opened; the listener learns that
    // later through OnOpen or OnException.
    return true;
}

void WebSocketManager::Send(int command, std::shared_ptr<MessageData> data) {
    (void)command;
    if (client_) {
        client_->Send(std::move(data));
    }
}

std::shared_ptr<MessageData> WebSocketManager::GenerateMsgData(int type, int length) const {
    if (length < 0) {
        throw engine::ArgumentError("WebSocketManager.GenerateMsgData: negative length");
    }
    return std::make_shared<MessageData>(type, std::vector<std::uint8_t>(static_cast<std::size_t>(length)));
}

void WebSocketManager::Disconnect() {
    if (!client_) {
        return;
    }
    // Taken out first, so that a call made meanwhile finds no client.
    auto client = std::move(client_);
    auto wrap = std::move(listenerWrap_);
    // Disconnecting may raise OnClose(false) on the wrapper, so the wrapper is disposed only once
    // the client is gone.
    client->Disconnect();
    client.reset();
    wrap->Dispose();
}

void WebSocketManager::Update() {
    if (client_) {
        client_->MainThreadUpdate();
    }
    // Held for the call: a script callback may disconnect and drop it.
    if (const auto wrap = listenerWrap_) {
        wrap->MainThreadUpdate();
    }
}

void WebSocketManager::OnDestroy() {
    Disconnect();
    // Compared first so that a manager destroyed late cannot clear a slot already holding its
    // successor.
    if (Slot().Unchecked() == this) {
        Slot().Reset();
    }
}

} // namespace MirelFramework
