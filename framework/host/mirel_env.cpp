/*
 * Runs a host's modules from start to teardown. Initialize takes over the root object, hands every
 * module the host, loads those that ask for it and only then registers the host. Update counts
 * frames and drives the modules; a routine started by Initialize reads that count to detect a host
 * nobody updates.
 */
#include "framework/host/mirel_env.h"

#include "framework/host/mirel_components.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "platform/engine/player.h"

namespace MirelFramework {
namespace {

engine::Routine StartupCheck(const MirelEnv* env) {
    co_await engine::WaitSeconds(0.5);
    engine::Assert(env->Frame() != 0, "MirelEnv.Update was not called");
}

} // namespace

MirelEnv* MirelEnv::Instance = nullptr;

MirelEnv::MirelEnv(std::string name) : envName_(std::move(name)) {
    Instance = this;
}

MirelEnv::~MirelEnv() {
    // Nothing may keep pointing at a host that is gone.
    if (behaviour_) {
        // The routine holds a raw pointer to this host, so it must not resume afterwards.
        behaviour_->StopRoutine(startupCheck_);
    }
    MirelEnvs::Forget(this);
    // A host constructed later may have taken Instance; leave that one in place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void MirelEnv::Initialize(engine::SceneObject* root) {
    if (!engine::Assert(root != nullptr, "root can't be null")) {
        return; // nothing to build on; the host stays uninitialised
    }
    engine::Assert(!isInitialized_, "env is already initialized");
    root_ = root;
    root->SetName(envName_);
    behaviour_ = root->GetOrAddComponent<MirelRoot>();
    frame_ = 0;
    isInitialized_ = true;
    engine::Player::Get().DontDestroyOnLoad(*root);
    // Index loops: a module may (mis)use AddModule from its callbacks.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        modules_[i]->OnInitialize(this);
    }
    // A second pass, so every module present has its host before the first Load runs.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        IMirelModule& module = *modules_[i];
        if (module.AutoLoad()) {
            module.Load();
        } else {
            std::string line = "[";
            line.append(module.ModuleName()).append("] [AutoLoad]=>[false]");
            FLog::D(line);
        }
    }
    startupCheck_ = behaviour_->StartRoutine(StartupCheck(this));
    MirelEnvs::Register(this);
}

void MirelEnv::Update(float deltaTime) {
    ++frame_;
    const std::size_t count = modules_.size();
    // With 3 modules at the start, one added during the pass gets index 3 and waits for the next
    // frame; the second bound ends the pass if the list shrinks.
    for (std::size_t i = 0; i < count && i < modules_.size(); ++i) {
        modules_[i]->Update(deltaTime);
    }
}

void MirelEnv::Shutdown() {
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        modules_[i]->Shutdown();
    }
    modules_.clear();
    map_.clear();
    engine::Destroy(root_.Get());
    MirelEnvs::UnRegister(this);
}

engine::SceneObject* MirelEnv::Root() const {
    engine::Assert(isInitialized_, "env is not initialized");
    return root_.Get();
}

MirelRoot* MirelEnv::Behaviour() const {
    engine::Assert(isInitialized_, "env is not initialized");
    return behaviour_.Get();
}

} // namespace MirelFramework
