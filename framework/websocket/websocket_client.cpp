/*
 * Runs a WebSocket connection by polling: Connect, SendAsync and ReceiveAsync start background
 * operations, and MainThreadUpdate looks at their results and raises the listener's callbacks.
 * Each update settles finished work, starts at most one send, and starts or decodes at most one
 * receive. Received bytes gather in recvBuffer_, from which the splitter cuts messages. Once cts_
 * is cancelled, updates do nothing. Callbacks may call Disconnect, which clears ws_, so ws_ is
 * tested again between steps.
 */
#include "framework/websocket/websocket_client.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/websocket/ws_log.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/net/websocket_transport.h"

namespace MirelFramework {
namespace {

std::size_t CheckedSize(int receiveBufferSize) {
    // Rejects the size before buffer_ is allocated; a negative int cast to size_t would ask for an
    // enormous vector.
    if (receiveBufferSize < 1) {
        throw engine::ArgumentError("WebSocketClient: receiveBufferSize must be at least 1");
    }
    return static_cast<std::size_t>(receiveBufferSize);
}

// Calls a listener callback when it is set.
template <class F, class... A> void Raise(const F& callback, A&&... args) {
    if (callback) {
        callback(std::forward<A>(args)...);
    }
}

} // namespace

WebSocketClient::WebSocketClient(int receiveBufferSize, std::shared_ptr<WebSocketEventListener> listener,
                                 std::int32_t maxFrameLength)
    : buffer_(std::make_shared<std::vector<std::uint8_t>>(CheckedSize(receiveBufferSize))),
      recvBuffer_(static_cast<std::size_t>(receiveBufferSize)), listener_(std::move(listener)),
      lengthBaseSplitter_(4, 2, maxFrameLength) {
    if (!listener_) {
        throw engine::ArgumentError("WebSocketClient: the listener is null");
    }
}

WebSocketClient::~WebSocketClient() = default;

// True means only that the attempt has started; PollConnect reports the outcome in a later update.
// A failed attempt leaves ws_ set, so Connect keeps returning false until Disconnect.
bool WebSocketClient::Connect(const std::string& url) {
    if (ws_) {
        return false;
    }
    wsUrl_ = url;
    ws_ = std::make_unique<net::WebSocketTransport>();
    connectTask_ = ws_->ConnectAsync(url, cts_.Token());
    return true;
}

// Only queues; SendStep does the sending. Messages given while the socket is not open are logged
// and dropped, not kept for later, and a null message is ignored.
void WebSocketClient::Send(std::shared_ptr<MessageData> message) {
    if (!ws_) {
        WSLog::Log("send failed, ws is null");
        return;
    }
    if (ws_->State() != net::WebSocketState::Open) {
        WSLog::Log("send failed, ws.State != WebSocketState.Open");
        return;
    }
    if (cts_.IsCancellationRequested()) {
        WSLog::Log("send failed, cts.IsCancellationRequested is true");
        return;
    }
    if (message) {
        sendQueue_.push_back(std::move(message));
    }
}

void WebSocketClient::Disconnect() {
    if (!ws_) {
        return;
    }
    // The transport and the tasks are gone before OnClose is raised, so a callback that calls
    // Disconnect again returns at the first test. The cancellation test keeps OnClose from being
    // raised a second time.
    ws_->Abort();
    ws_.reset();
    connectTask_.reset();
    sendTask_.reset();
    recvTask_.reset();
    if (!cts_.IsCancellationRequested()) {
        cts_.Cancel();
        Raise(listener_->OnClose, false);
    }
}

bool WebSocketClient::CanTick() const {
    return !cts_.IsCancellationRequested() && ws_ && ws_->State() == net::WebSocketState::Open;
}

bool WebSocketClient::CanSend() const {
    return !sendTask_ || sendTask_->IsDone();
}

bool WebSocketClient::CanStartRecv() const {
    return !recvTask_;
}

bool WebSocketClient::RecvComplete() const {
    return recvTask_ && recvTask_->IsDone();
}

void WebSocketClient::MainThreadUpdate() {
    if (!ws_ || cts_.IsCancellationRequested()) {
        return;
    }
    // Outcomes of background work first: a failed socket is no longer open, so these would be
    // missed behind CanTick.
    if (!PollConnect() || !SettleSend() || !SettleRecv()) {
        return;
    }
    if (!CanTick()) {
        return;
    }
    SendStep();
    // A failed send raises OnException, and the listener may have disconnected there.
    if (!ws_) {
        return;
    }
    TryRecv();
    if (ws_ && RecvComplete()) {
        DecodeStep();
    }
}

bool WebSocketClient::PollConnect() {
    if (!connectTask_) {
        return true;
    }
    if (!connectTask_->IsDone()) {
        return false;
    }
    // Taken out of the member first, so the result is reported once and the task outlives a
    // Disconnect made inside the callback.
    const Op task = std::move(connectTask_);
    connectTask_.reset();
    if (task->Succeeded() && ws_->State() == net::WebSocketState::Open) {
        Raise(listener_->OnOpen);
        return true;
    }
    WSLog::LogError("connect failed, " + task->Error());
    Raise(listener_->OnException);
    return false;
}

bool WebSocketClient::SettleSend() {
    if (!sendTask_ || !sendTask_->IsDone() || sendTask_->Succeeded()) {
        return true;
    }
    // A send that failed in the background is reported here, at the next send step.
    if (!sendTask_->Cancelled()) {
        WSLog::LogError("send failed, " + sendTask_->Error());
        Raise(listener_->OnException);
    }
    // Harmless if the OnException callback has already disconnected, since ws_ is then null.
    Disconnect();
    return false;
}

bool WebSocketClient::SettleRecv() {
    if (!RecvComplete()) {
        return true;
    }
    // The finished task stays in recvTask_, which also stops TryRecv from starting another receive
    // before DecodeStep has read buffer_.
    if (recvTask_->Succeeded() && !recvTask_->CloseReceived()) {
        return true; // decoded below
    }
    if (recvTask_->CloseReceived()) {
        WSLog::Log(engine::Format("closed by the server, status: {0}", recvTask_->CloseStatus()));
    } else if (!recvTask_->Cancelled()) {
        WSLog::LogError("receive failed, " + recvTask_->Error());
        Raise(listener_->OnException);
    }
    Disconnect();
    return false;
}

void WebSocketClient::SendStep() {
    if (!CanSend()) {
        return;
    }
    // SettleSend has already dealt with failures, so a finished task can be dropped here and its
    // slot reused.
    sendTask_.reset();
    if (sendQueue_.empty()) {
        return;
    }
    // Removed from the queue before Serialize can throw. A payload too long for a frame is logged
    // and reported once, not retried, and the connection stays up for the next message.
    const auto message = std::move(sendQueue_.front());
    sendQueue_.pop_front();
    try {
        sendTask_ = ws_->SendAsync(message->Serialize());
    } catch (const std::exception& ex) {
        sendTask_.reset();
        WSLog::LogException(ex);
        Raise(listener_->OnException);
    }
}

void WebSocketClient::TryRecv() {
    if (!ws_ || !CanStartRecv()) {
        return;
    }
    try {
        recvTask_ = ws_->ReceiveAsync(buffer_);
    } catch (const std::exception& ex) {
        // An exception after cancellation belongs to the shutdown, so it is not reported.
        if (!cts_.IsCancellationRequested()) {
            WSLog::LogException(ex);
            Raise(listener_->OnException);
        }
        Disconnect();
    }
}

void WebSocketClient::DecodeStep() {
    // Read before the reset, because the count belongs to the task.
    const std::size_t count = recvTask_->Count();
    recvTask_.reset(); // the next receive starts next frame
    if (count == 0) {
        return;
    }
    // New bytes go after any unfinished frame from earlier receives, then reading restarts at the
    // front. If 4 bytes of a 9-byte frame were kept and 5 arrive, Split now finds it whole.
    recvBuffer_.PrepareWrite().Write(std::span<const std::uint8_t>(*buffer_), 0, count).PrepareRead();
    try {
        // One receive may hold several frames, so cutting goes on until Split returns null.
        // Messages ahead of a bad length have already been raised when the error is caught.
        while (auto message = lengthBaseSplitter_.Split(recvBuffer_.Stream())) {
            Raise(listener_->OnReceived, std::move(message));
        }
    } catch (const engine::FormatError& ex) {
        // A frame length out of range: the stream cannot be trusted any further.
        WSLog::LogError(std::string("protocol error, ") + ex.what());
        recvBuffer_.Clear();
        Raise(listener_->OnException);
        Disconnect();
        return;
    }
    // Compact does nothing when no bytes remain, so Clear must drop the consumed ones. At position
    // 0 nothing was consumed, and the partial frame is already at the front.
    if (!recvBuffer_.HasRemaining()) {
        recvBuffer_.Clear();
    } else if (recvBuffer_.Position() > 0) {
        recvBuffer_.Compact();
    }
}

} // namespace MirelFramework
