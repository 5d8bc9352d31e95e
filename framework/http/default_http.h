#pragma once
// DefaultHttp: the HTTP module ("MirelHttp"), registered under IMirelHttp.
//
// Owns: the named data processors ("DefaultProcessor" always), the runners being polled and the
// runners sent since the last pass.
// Each frame: one poll pass (OnUpdate) walks the polled runners from last to first: a completed
// one is disposed (request, then runner, back to their pools); the others are polled, and a
// finished transfer gets Success or Error on its response, then its callback. Then the runners sent
// since the last pass are adopted (a request that could not go out completes there). So a request
// sent in frame N gets its callback in a later pass and its objects go back one pass after that.
// Shutdown: CancelAll, then the processors are forgotten.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "framework/http/imirel_http.h"

namespace MirelFramework {

class MirelHttpRunner;

class DefaultHttp : public MirelBaseModule, public IMirelHttp {
public:
    // Name of the identity processor.
    static constexpr std::string_view DefaultProcessorName = "DefaultProcessor";

    DefaultHttp();
    ~DefaultHttp() override;
    DefaultHttp(const DefaultHttp&) = delete;
    DefaultHttp& operator=(const DefaultHttp&) = delete;

    std::string ModuleName() const override { return "MirelHttp"; }

    std::shared_ptr<IDataProcessor> GetDataProcessor(std::string_view name) const override;
    bool RegisterDataProcessor(std::string_view name, std::shared_ptr<IDataProcessor> processor) override;
    std::shared_ptr<MirelHttpRequest> Create(std::string_view url, MirelHttpMethod method) override;
    // Throws engine::ArgumentError when destPath leaves the persistent-data folder.
    std::shared_ptr<MirelHttpRequest> Download(std::string_view url, std::string_view destPath) override;
    // Throws engine::ArgumentError when fromPath lies outside persistent data and streaming assets,
    // engine::IoError when the file cannot be read; no request is handed out then.
    std::shared_ptr<MirelHttpRequest> Upload(std::string_view url, std::string_view fromPath) override;
    // Asserts and ignores a request already sent or from another module.
    void Send(const std::shared_ptr<MirelHttpRequest>& request) override;
    // Disposes every runner (polled, then queued) without a callback; their transfers stop.
    void CancelAll() override;

    // The runners being polled, in list order.
    const std::vector<std::shared_ptr<MirelHttpRunner>>& Runners() const { return runners_; }
    // The runners sent since the last poll pass.
    const std::vector<std::shared_ptr<MirelHttpRunner>>& QueuedRunners() const { return toAdd_; }

protected:
    // The poll pass.
    void OnUpdate(float deltaTime) override;
    void OnShutdown() override;

private:
    // A pooled request owned by this module with the processor, Timeout and SupportUnTrustCA
    // of a fresh request.
    std::shared_ptr<MirelHttpRequest> NewRequest();
    void Dispose(const std::shared_ptr<MirelHttpRunner>& runner);
    void Adopt();

    std::map<std::string, std::shared_ptr<IDataProcessor>, std::less<>> processors_;
    std::vector<std::shared_ptr<MirelHttpRunner>> runners_;
    std::vector<std::shared_ptr<MirelHttpRunner>> toAdd_;
    // Bumped by CancelAll, so a pass notices a cancel made by a callback.
    std::uint64_t cancelEpoch_ = 0;
    // Non-owning handle given to requests; it expires with the module.
    std::shared_ptr<DefaultHttp> self_;
};

} // namespace MirelFramework
