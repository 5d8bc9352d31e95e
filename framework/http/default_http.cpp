/*
 * Builds pooled requests, starts them and polls their runners until everything can go back to the
 * pools. A factory spawns a request, pairs it with a response and fills it; Send wraps it in a
 * runner that waits in toAdd_ until Adopt moves it to runners_ at the end of a pass. Callbacks may
 * call Send or CancelAll in the middle of a pass, so new runners go only to toAdd_, and
 * cancelEpoch_ tells a running loop that its list was emptied.
 */
#include "framework/http/default_http.h"

#include <utility>

#include "framework/file/script_path.h"
#include "framework/http/idata_processor.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response_common.h"
#include "framework/http/mirel_http_response_download.h"
#include "framework/http/mirel_http_runner.h"
#include "framework/http/nothing_change_processor.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"

namespace MirelFramework {

// The empty deleter keeps self_ from ever deleting the module; requests hold just a weak_ptr made
// from it.
DefaultHttp::DefaultHttp() : self_(this, [](DefaultHttp*) {}) {
    processors_.clear();
    processors_.emplace(std::string(DefaultProcessorName), std::make_shared<NothingChangeProcessor>());
}

DefaultHttp::~DefaultHttp() {
    self_.reset();
}

std::shared_ptr<IDataProcessor> DefaultHttp::GetDataProcessor(std::string_view name) const {
    auto it = processors_.find(name);
    return it == processors_.end() ? nullptr : it->second;
}

bool DefaultHttp::RegisterDataProcessor(std::string_view name, std::shared_ptr<IDataProcessor> processor) {
    if (processors_.find(name) != processors_.end()) {
        return false;
    }
    processors_.emplace(std::string(name), std::move(processor));
    return true;
}

// Sets these fields on each spawn because MirelHttpRequest::OnRelease leaves the processor name,
// Timeout and SupportUnTrustCA as the last user had them.
std::shared_ptr<MirelHttpRequest> DefaultHttp::NewRequest() {
    auto request = MirelRef::Spawn<MirelHttpRequest>();
    request->owner_ = self_;
    request->processorName_ = DefaultProcessorName;
    request->Timeout = MirelHttpRequest::DefaultHttpTimeOut;
    request->SupportUnTrustCA = false;
    return request;
}

std::shared_ptr<MirelHttpRequest> DefaultHttp::Create(std::string_view url, MirelHttpMethod method) {
    auto request = NewRequest();
    auto response = MirelRef::Spawn<MirelHttpResponseCommon>();
    response->Init();
    request->SetResponse(response);
    request->Url(url).Method(method);
    return request;
}

std::shared_ptr<MirelHttpRequest> DefaultHttp::Download(std::string_view url, std::string_view destPath) {
    // Resolved before anything is spawned: if this throws, no request has been taken from the pool
    // that nobody would give back.
    const std::string path = ScriptPath::ForWrite(destPath).string();
    auto request = NewRequest();
    auto response = MirelRef::Spawn<MirelHttpResponseDownload>();
    response->Init(path);
    request->SetResponse(response);
    request->Url(url).Method(MirelHttpMethod::GET);
    return request;
}

std::shared_ptr<MirelHttpRequest> DefaultHttp::Upload(std::string_view url, std::string_view fromPath) {
    const auto path = ScriptPath::ForRead(fromPath);
    auto bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        throw engine::IoError("[MirelHttp] cannot read the file to upload: " + path.string());
    }
    auto request = NewRequest();
    // NewRequest has just selected the default processor, so the file bytes go through that one. A
    // later UseProcessor by the caller affects the answer and further Body calls, not this body.
    request->Body(ByteArray(bytes->begin(), bytes->end()));
    auto response = MirelRef::Spawn<MirelHttpResponseCommon>();
    response->Init();
    request->SetResponse(response);
    request->Url(url).Method(MirelHttpMethod::PUT);
    return request;
}

void DefaultHttp::Send(const std::shared_ptr<MirelHttpRequest>& request) {
    if (!request) {
        return;
    }
    // The cast selects the IMirelHttp base, the type Owner() points to. A released request has no
    // owner, so it is stopped here as well.
    if (request->Owner().get() != static_cast<IMirelHttp*>(this)) {
        engine::Assert(false,
                       "[MirelHttp] the request " + request->RequestUrl() + " belongs to another module");
        return;
    }
    if (request->sent_) {
        engine::Assert(false, "[MirelHttp] the request " + request->RequestUrl() + " was sent already");
        return;
    }
    request->sent_ = true;
    auto runner = MirelRef::Spawn<MirelHttpRunner>();
    runner->Start(request);
    toAdd_.push_back(std::move(runner));
}

void DefaultHttp::CancelAll() {
    ++cancelEpoch_;
    std::vector<std::shared_ptr<MirelHttpRunner>> runners;
    // Swapped out first, so runners_ is already empty while its former runners are being disposed.
    runners.swap(runners_);
    for (const auto& runner : runners) {
        Dispose(runner);
    }
    std::vector<std::shared_ptr<MirelHttpRunner>> queued;
    queued.swap(toAdd_);
    for (const auto& runner : queued) {
        Dispose(runner);
    }
}

void DefaultHttp::OnUpdate(float deltaTime) {
    (void)deltaTime;
    const std::uint64_t epoch = cancelEpoch_;
    // Going backwards keeps the index valid across an erase: with three runners, erasing index 1
    // moves the old index 2 down, and that one was already visited. After a cancel from a
    // callback, i no longer fits the emptied list, so the epoch test ends the loop.
    for (std::size_t i = runners_.size(); i-- > 0 && epoch == cancelEpoch_;) {
        // A copy, not a reference: a callback run inside Poll may cancel everything and empty
        // runners_ while this runner is still executing.
        const std::shared_ptr<MirelHttpRunner> runner = runners_[i];
        if (runner->IsComplete()) {
            runners_.erase(runners_.begin() + static_cast<std::ptrdiff_t>(i));
            Dispose(runner);
            continue;
        }
        runner->Poll();
    }
    Adopt();
}

void DefaultHttp::Adopt() {
    std::vector<std::shared_ptr<MirelHttpRunner>> adopting;
    adopting.swap(toAdd_);
    // Read afresh here, so a cancel made during polling does not stop the adoption of requests
    // sent after it.
    const std::uint64_t epoch = cancelEpoch_;
    for (std::size_t i = 0; i < adopting.size(); ++i) {
        // Listed before its failure callback can run, so a CancelAll from that callback finds and
        // disposes it. If runner 1 of five cancels, CancelAll disposes 0 and 1 and the loop below
        // takes 2, 3 and 4.
        runners_.push_back(adopting[i]);
        if (adopting[i]->HasStartFailure()) {
            adopting[i]->CompleteStartFailure();
        }
        if (epoch != cancelEpoch_) {
            // A callback cancelled everything: the rest were never adopted, so dispose them here.
            for (std::size_t j = i + 1; j < adopting.size(); ++j) {
                Dispose(adopting[j]);
            }
            return;
        }
    }
}

void DefaultHttp::Dispose(const std::shared_ptr<MirelHttpRunner>& runner) {
    if (const std::shared_ptr<MirelHttpRequest> request = runner->Request()) {
        // A request cancelled before completion still holds its response; it goes back too,
        // unless its callback is running and will release it.
        if (request->Response() && !request->completing_) {
            MirelRef::Release(request->Response());
        }
        // The response had to go first, because the request's OnRelease clears its pointer to it.
        MirelRef::Release(request);
    }
    MirelRef::Release(runner);
}

void DefaultHttp::OnShutdown() {
    CancelAll();
    processors_.clear();
}

} // namespace MirelFramework
