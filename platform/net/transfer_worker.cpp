/*
 * Runs web transfers through curl's multi interface on one background thread. StartTransfer queues
 * a Transfer on a worker created on demand; the worker's loop configures it, drives curl and
 * publishes length, body and end into the transfer's pending update. Take collects that update for
 * the receiver, and Cancel flags the transfer so that the loop drops it. Each transfer's mutex
 * guards its pending update, while the worker's mutex guards only the queue and the stop flag.
 */
#include "platform/net/transfer_worker.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/engine/player.h"

namespace net::detail {

void Transfer::Take(TransferUpdate& update) {
    update.data.clear();
    std::lock_guard lock(mutex_);
    // Swapping in the emptied buffer hands the bytes over without copying and lets the two buffers
    // take turns. Data is delivered once, whereas length, status and end stay in pending_ and show
    // again in later calls.
    std::swap(update.data, pending_.data);
    update.contentLength = pending_.contentLength;
    update.finished = pending_.finished;
    update.result = pending_.result;
    update.status = pending_.status;
    update.error = pending_.error;
    // Re-arms the notice, so the next publish notifies again.
    notified_ = false;
}

void Transfer::Cancel() {
    // Set before the wake-up, so the woken loop finds the flag in DropCancelled.
    cancelled_.store(true, std::memory_order_release);
    inFlight_.End();
    WakeWorker();
}

void Transfer::PublishData(const char* bytes, std::size_t size) {
    bool needed = false;
    {
        std::lock_guard lock(mutex_);
        pending_.data.insert(pending_.data.end(), bytes, bytes + size);
        needed = MarkPending();
    }
    // Called after the lock is released, so a callback that calls Take does not block on mutex_.
    Notify(needed);
}

void Transfer::PublishContentLength(std::int64_t length) {
    bool needed = false;
    {
        std::lock_guard lock(mutex_);
        pending_.contentLength = length;
        needed = MarkPending();
    }
    Notify(needed);
}

void Transfer::PublishFinish(WebRequestResult result, long status, std::string error) {
    bool needed = false;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock as the result, status and error, so Take cannot see an end
        // without its outcome.
        pending_.finished = true;
        pending_.result = result;
        pending_.status = status;
        pending_.error = std::move(error);
        needed = MarkPending();
    }
    Notify(needed);
    // Only now: the main thread's next frame takes the end, so a loop woken by this sees it.
    inFlight_.End();
}

// Call with mutex_ held. Returns true for the first publish since the last Take: three chunks
// arriving in between cause one notice.
bool Transfer::MarkPending() {
    if (notified_) {
        return false;
    }
    notified_ = true;
    return true;
}

void Transfer::Notify(bool needed) const {
    if (needed && notify_) {
        notify_();
    }
}

namespace {

// The worker's own state of a running transfer; only the worker thread reads or writes it.
struct Active {
    std::shared_ptr<Transfer> transfer;
    CURL* easy = nullptr;
    // curl uses this list without copying it, so it must live as long as the handle.
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine; // of the last answer, e.g. "HTTP/1.1 404 Not Found"
    // Set once the length has been looked up, even if it was unknown.
    bool lengthPublished = false;
};

bool HasHeader(const TransferSetup& setup, std::string_view name) {
    return std::any_of(setup.headers.begin(), setup.headers.end(), [name](const auto& header) {
        // Header names ignore case. Sizes are compared first because strncasecmp alone would
        // accept a longer name with the same beginning.
        return header.first.size() == name.size() &&
               strncasecmp(header.first.data(), name.data(), name.size()) == 0;
    });
}

void PublishLength(Active& active) {
    active.lengthPublished = true;
    curl_off_t length = -1;
    // curl gives -1 for an unknown length, as with a chunked answer; nothing is published then.
    if (curl_easy_getinfo(active.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0) {
        active.transfer->PublishContentLength(length);
    }
}

std::size_t OnWrite(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto& active = *static_cast<Active*>(user);
    if (active.transfer->Cancelled()) {
        return 0; // ends the transfer now; a cancelled transfer reports nothing
    }
    // The headers are complete by the first body byte, so the length can be published ahead of the
    // data.
    if (!active.lengthPublished) {
        PublishLength(active);
    }
    active.transfer->PublishData(bytes, size * count);
    return size * count;
}

std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto& active = *static_cast<Active*>(user);
    std::string_view line(bytes, size * count);
    // curl passes header lines one at a time, for redirects as well. Each new status line replaces
    // the last, so a 301 followed by a 404 leaves the 404 line, trimmed of its line end.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.remove_suffix(1);
        }
        active.statusLine = line;
    }
    return size * count;
}

// Sets every option of a transfer's easy handle. Certificates and host names are always checked.
void Configure(Active& active) {
    const TransferSetup& setup = active.transfer->Setup();
    CURL* easy = active.easy;
    curl_easy_setopt(easy, CURLOPT_URL, setup.url.c_str());
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A request may start at a file URL, but a redirect may not lead to one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 the redirect answer itself becomes the result.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, setup.redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(setup.redirectLimit));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Zero or less leaves curl's default, no time limit.
    if (setup.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(setup.timeoutSeconds) * 1000L);
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &active);

    for (const auto& [name, value] : setup.headers) {
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        active.headers = curl_slist_append(active.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before bodies.
    active.headers = curl_slist_append(active.headers, "Expect:");

    if (setup.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // Without this, curl would label the body as form data.
        if (!HasHeader(setup, "Content-Type")) {
            active.headers = curl_slist_append(active.headers, "Content-Type: application/octet-stream");
        }
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // An explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(setup.body.size()));
        // curl keeps only the pointer; the Transfer held by active keeps the body alive. An empty
        // body needs "" because a null pointer would make curl ask a read callback for data.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         setup.body.empty() ? "" : reinterpret_cast<const char*>(setup.body.data()));
        // Other methods, such as PUT, are sent like a POST with only the verb replaced.
        if (setup.method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, setup.method.c_str());
        }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headers);
}

// Publishes how a transfer ended, from curl's code and what the answer said.
void PublishEnd(Active& active, CURLcode code) {
    if (active.transfer->Cancelled()) {
        return;
    }
    long status = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        // An answer without a body never reaches OnWrite, so its length is published here, still
        // before the end.
        if (!active.lengthPublished) {
            PublishLength(active);
        }
        const char* scheme = nullptr;
        curl_easy_getinfo(active.easy, CURLINFO_SCHEME, &scheme);
        // File transfers have no HTTP status, so a completed read is reported as 200.
        if (scheme != nullptr && strcasecmp(scheme, "file") == 0) {
            active.transfer->PublishFinish(WebRequestResult::Success, 200, {});
            return;
        }
        // To curl a 404 is a completed transfer, so the status decides here. Any body has already
        // been published.
        if (status >= 400) {
            std::string error =
                active.statusLine.empty() ? "HTTP " + std::to_string(status) : active.statusLine;
            active.transfer->PublishFinish(WebRequestResult::ProtocolError, status, std::move(error));
            return;
        }
        active.transfer->PublishFinish(WebRequestResult::Success, status, {});
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        active.transfer->PublishFinish(WebRequestResult::ConnectionError, status, "Request timeout");
        return;
    }
    // The buffer holds details of this failure; the generic text for the code stands in when curl
    // left it empty.
    std::string error = active.errorBuffer[0] != '\0' ? active.errorBuffer : curl_easy_strerror(code);
    active.transfer->PublishFinish(WebRequestResult::ConnectionError, status, std::move(error));
}

// Runs curl's multi interface on its own thread for every transfer.
class Worker {
public:
    Worker() {
        static std::once_flag curlInit;
        // Global set-up must run once, before the other curl calls.
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        // Started last, as Run uses multi_ and the members declared after thread_ at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts the poll short so the loop sees stop_ without waiting out its timeout. The multi
        // handle is freed only after the join, since the loop uses it until then.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    void Run() {
        std::vector<std::shared_ptr<Transfer>> incoming;
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    break;
                }
                // The lock covers only this swap, so Add does not wait while curl works.
                incoming.swap(incoming_);
            }
            for (auto& transfer : incoming) {
                Begin(std::move(transfer));
            }
            incoming.clear();
            // Comes before the perform call, so cancelled transfers get no further network work.
            DropCancelled();
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectDone();
            // Sleeps until a socket is ready, a wake-up arrives or a second passes. A wake-up sent
            // before the poll starts makes it return at once, so none is lost.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers still running at a stop are released without publishing an end.
        for (auto& active : active_) {
            End(*active);
        }
        active_.clear();
    }

    void Begin(std::shared_ptr<Transfer> transfer) {
        // It may have been cancelled while waiting in the queue.
        if (transfer->Cancelled()) {
            return;
        }
        // Allocated separately because curl holds the address of this object and its error buffer,
        // which must not move when active_ grows.
        auto active = std::make_unique<Active>();
        active->transfer = std::move(transfer);
        active->easy = curl_easy_init();
        if (active->easy == nullptr) {
            active->transfer->PublishFinish(WebRequestResult::ConnectionError, 0,
                                            "Could not start the transfer");
            return;
        }
        Configure(*active);
        curl_multi_add_handle(multi_, active->easy);
        active_.push_back(std::move(active));
    }

    void DropCancelled() {
        std::erase_if(active_, [this](const std::unique_ptr<Active>& active) {
            if (!active->transfer->Cancelled()) {
                return false;
            }
            End(*active);
            return true;
        });
    }

    void CollectDone() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            auto it =
                std::find_if(active_.begin(), active_.end(),
                             [easy = msg->easy_handle](const auto& active) { return active->easy == easy; });
            if (it == active_.end()) {
                continue;
            }
            const CURLcode code = msg->data.result; // read before the message is invalidated
            // Must precede End, as it still queries the handle.
            PublishEnd(**it, code);
            End(**it);
            active_.erase(it);
        }
    }

    void End(Active& active) {
        // The handle leaves the multi before it is cleaned up, and the header list is freed only
        // once no handle uses it.
        curl_multi_remove_handle(multi_, active.easy);
        curl_easy_cleanup(active.easy);
        curl_slist_free_all(active.headers);
        active.easy = nullptr;
        active.headers = nullptr;
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Active>> active_; // worker thread only
};

// Hold this mutex whenever WorkerSlot is touched.
std::mutex& WorkerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<Worker>& WorkerSlot() {
    static std::unique_ptr<Worker> worker;
    return worker;
}

} // namespace

void StartTransfer(std::shared_ptr<Transfer> transfer) {
    // The worker posts to the player: make sure the player outlives it at exit.
    engine::Player::Get();
    std::lock_guard lock(WorkerMutex());
    auto& worker = WorkerSlot();
    if (!worker) {
        worker = std::make_unique<Worker>();
    }
    worker->Add(std::move(transfer));
}

void WakeWorker() {
    std::lock_guard lock(WorkerMutex());
    // Without a worker there is nothing to wake, as when a transfer is cancelled before one was
    // started.
    if (auto& worker = WorkerSlot()) {
        worker->Wake();
    }
}

void StopWorker() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(WorkerMutex());
        // Moved out so that the destructor, which joins the thread, runs after the lock is
        // released. Joining under the lock could hang if a callback on the worker thread called
        // WakeWorker. A later StartTransfer creates a new worker.
        worker = std::move(WorkerSlot());
    }
}

} // namespace net::detail
