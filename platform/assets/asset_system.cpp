/*
 * Holds the process-wide package table and the list of running operations, and steps that list
 * once per frame. Start() puts an operation on the list, Update() calls its OnUpdate(), and
 * Succeed() or Fail() ends it, after which the cleanup at the end of a pass drops it. The
 * functions share the one State behind Get(). A process reset replaces that State, so Initialize()
 * has to run again before frames drive the updates.
 */
#include "platform/assets/asset_system.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/assets/assets_operation.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/component.h"
#include "platform/engine/errors.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace assets {
namespace {

constexpr std::uint64_t kDefaultResumeThreshold = 1u << 20;

// Runs the manager's update once per frame.
class AssetSystemDriver : public engine::Component {
protected:
    void Update() override { AssetSystem::Update(); }
};

struct State {
    // The transparent std::less<> lets find() take a string_view without building a string first.
    std::map<std::string, std::shared_ptr<ResourcePackage>, std::less<>> packages;
    std::shared_ptr<ResourcePackage> defaultPackage;
    // Shared ownership keeps a started operation alive until it ends, even if its caller lets go
    // of it.
    std::vector<std::shared_ptr<AssetsOperation>> running;
    engine::Ref<engine::SceneObject> driver;
    std::uint64_t resumeThreshold = kDefaultResumeThreshold;
};

State& Get() {
    static State state;
    return state;
}

} // namespace

void AssetSystem::Initialize() {
    State& state = Get();
    if (state.driver) {
        return;
    }
    auto driver = engine::SceneObject::Create("[AssetSystem]");
    driver->AddComponent<AssetSystemDriver>();
    engine::Player::Get().DontDestroyOnLoad(*driver);
    state.driver = driver;
}

bool AssetSystem::IsInitialized() {
    return static_cast<bool>(Get().driver);
}

std::shared_ptr<ResourcePackage> AssetSystem::CreatePackage(std::string_view name) {
    State& state = Get();
    if (state.packages.find(name) != state.packages.end()) {
        throw engine::ArgumentError("asset package " + std::string(name) + " already exists");
    }
    auto package = std::make_shared<ResourcePackage>(std::string(name));
    state.packages.emplace(std::string(name), package);
    return package;
}

std::shared_ptr<ResourcePackage> AssetSystem::GetPackage(std::string_view name) {
    State& state = Get();
    const auto it = state.packages.find(name);
    return it == state.packages.end() ? nullptr : it->second;
}

void AssetSystem::SetDefaultPackage(std::shared_ptr<ResourcePackage> package) {
    Get().defaultPackage = std::move(package);
}

std::shared_ptr<ResourcePackage> AssetSystem::DefaultPackage() {
    return Get().defaultPackage;
}

void AssetSystem::Update() {
    // By index over the count taken now: operations may start others, which join the list (and may
    // move it) for the next pass; each step holds its operation while it runs.
    const std::size_t count = Get().running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AssetsOperation> op = Get().running[i];
        // An operation that ended earlier in this pass is still on the list until the cleanup
        // below, so it is skipped here.
        if (op->Status() == OperationStatus::Processing) {
            op->OnUpdate();
        }
    }
    auto& running = Get().running;
    // Operations started during the pass are kept as long as they are still Processing.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const auto& op) { return op->Status() != OperationStatus::Processing; }),
                  running.end());
}

void AssetSystem::SetDownloadResumeThreshold(std::uint64_t bytes) {
    Get().resumeThreshold = bytes;
}

std::uint64_t AssetSystem::DownloadResumeThreshold() {
    return Get().resumeThreshold;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    State& state = Get();
    // The driver goes first, because replacing the state drops the reference needed to destroy it.
    if (state.driver) {
        engine::DestroyImmediate(state.driver.Get());
    }
    state = State{};
})

void AssetSystem::StartOperation(std::shared_ptr<AssetsOperation> operation) {
    Get().running.push_back(std::move(operation));
}

// The operation must already be owned by a shared_ptr, or shared_from_this() throws. The status is
// set before joining the list because Update() removes whatever is not Processing.
void AssetsOperation::Start() {
    status_ = OperationStatus::Processing;
    inFlight_.Begin();
    AssetSystem::StartOperation(shared_from_this());
}

void AssetsOperation::Succeed() {
    if (IsDone()) {
        return;
    }
    // The status is final before Complete() runs, so code reached from there already sees the
    // outcome.
    status_ = OperationStatus::Succeed;
    inFlight_.End();
    Complete();
}

void AssetsOperation::Fail(std::string error) {
    // Once the operation is done, a late failure changes neither its status nor its error text.
    if (IsDone()) {
        return;
    }
    status_ = OperationStatus::Failed;
    error_ = std::move(error);
    inFlight_.End();
    Complete();
}

} // namespace assets
