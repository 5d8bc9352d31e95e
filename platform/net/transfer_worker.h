#pragma once
// Internal to nib_net: the one worker thread that runs every web-request transfer on a curl multi
// handle. Only the worker touches curl handles. The main thread hands it a Transfer and later takes
// what the worker published under the transfer's lock; the worker calls the transfer's notify
// function (from its own thread) when there is something new to take.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/in_flight.h"
#include "platform/net/web_request_result.h"

namespace net::detail {

// What to send; fixed once the transfer starts.
struct TransferSetup {
    std::string url;
    std::string method; // "GET", "POST" or "PUT"
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body; // sent for POST and PUT
    int timeoutSeconds = 0;         // whole transfer; 0 = none
    int redirectLimit = 0;          // 0 = redirects are not followed
};

// What the worker published since the main thread last took it.
struct TransferUpdate {
    std::vector<std::uint8_t> data;  // body bytes, in order
    std::int64_t contentLength = -1; // -1 while unknown
    bool finished = false;
    WebRequestResult result = WebRequestResult::InProgress;
    long status = 0;
    std::string error;
};

// One transfer, shared by the request (main thread) and the worker. It counts as work in flight
// until its end has been handed to the notify function, or it is cancelled.
class Transfer {
public:
    Transfer(TransferSetup setup, std::function<void()> notify)
        : setup_(std::move(setup)), notify_(std::move(notify)) {
        inFlight_.Begin();
    }

    const TransferSetup& Setup() const { return setup_; }

    // Main thread: moves the published state into update (its data buffer is reused).
    void Take(TransferUpdate& update);
    // Any thread: the worker drops the transfer at its next turn and publishes nothing more.
    void Cancel();
    bool Cancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // Worker thread: publish body bytes, the content length, or the end.
    void PublishData(const char* bytes, std::size_t size);
    void PublishContentLength(std::int64_t length);
    void PublishFinish(WebRequestResult result, long status, std::string error);

private:
    // Called with mutex_ held; true when the notify function must run (once per take).
    bool MarkPending();
    void Notify(bool needed) const;

    const TransferSetup setup_;
    const std::function<void()> notify_;
    std::atomic<bool> cancelled_{false};
    engine::InFlightToken inFlight_;
    std::mutex mutex_;
    TransferUpdate pending_;
    bool notified_ = false;
};

// Hands a transfer to the worker thread, starting the thread on first use.
void StartTransfer(std::shared_ptr<Transfer> transfer);
// Wakes the worker so it notices cancelled transfers.
void WakeWorker();
// Stops the worker thread and drops every transfer it runs without reports.
void StopWorker();

} // namespace net::detail
