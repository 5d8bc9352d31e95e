#pragma once
// JsEngine: the host module "MirelJsEngine" that owns the script runtime.
//
// Owns: the runtime (from InitEnv to PurgeEnv), its loader chain, and a child object of the host
// root carrying a JsEngineHolder.
// Each frame: checks the next ObjectPoolCheckStep entries of the runtime's table of native
// objects held by scripts, then ticks the runtime (job queue, unhandled rejections, debugger).
// Shutdown: nothing; the runtime stays until PurgeEnv. A purge asked for while a call into the
// runtime's scripts is on the stack (a script calling PurgeEnv) happens at the next frame's start.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "framework/host/mirel_base_module.h"
#include "framework/script/ijs_engine.h"
#include "framework/script/javascript_loader.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class IMirelRes;

class JsEngine : public MirelBaseModule, public IJsEngine {
public:
    // The bridge's folder in the project: the root of the built-in modules' debug paths.
    static constexpr const char* kPuertsRoot = "platform/script";

    JsEngine() = default;
    ~JsEngine() override;

    std::string ModuleName() const override { return "MirelJsEngine"; }
    // Finds the resource module and makes the module's child object of the host root.
    void OnInitialize(MirelEnv* env) override;

    script::Runtime* JsEnv() const override { return jsEnv_.get(); }
    Js::JavaScriptLoader* Loader() const override { return loader_.get(); }
    std::int32_t DebugPort() const override { return debugPort_; }
    void SetDebugPort(std::int32_t port) override { debugPort_ = port; }
    bool IsWaitDebugger() const override { return isWaitDebugger_; }
    void SetIsWaitDebugger(bool wait) override { isWaitDebugger_ = wait; }
    bool IsInitialized() const override { return isInitialized_; }
    // Entries of the native-object table checked per frame (3 at start; 0 checks none).
    std::int32_t ObjectPoolCheckStep() const { return objectPoolCheckStep_; }
    void SetObjectPoolCheckStep(std::int32_t step) { objectPoolCheckStep_ = step; }

    using IJsEngine::Eval;
    void Eval(const std::string& chunk, const std::string& chunkName) override;
    void InitEnv() override;
    void PurgeEnv() override;
    void RequestMinorGC() override;
    void RequestFullGC() override;
    bool IdleNotificationDeadline(double DeadlineInSeconds) override;
    bool RequireInitialized() const override;

    // The module's own child object of the host root, or nullptr before OnInitialize.
    engine::SceneObject* Root() const { return root_.Get(); }
    // The resource module found at initialisation, or nullptr.
    IMirelRes* MirelRes() const { return mirelRes_; }

    // The simple name of a type ("Ticker" for MirelFramework::Ticker); for scripts.
    static std::string TypeName(std::type_index type);
    // Whether the type is an instance of a class template; for scripts.
    static bool IsGenericType(std::type_index type);

protected:
    void OnUpdate(float deltaTime) override;

private:
    engine::Ref<engine::SceneObject> root_;
    std::unique_ptr<script::Runtime> jsEnv_;
    std::shared_ptr<Js::JavaScriptLoader> loader_;
    bool isInitialized_ = false;
    std::int32_t debugPort_ = -1;
    bool isWaitDebugger_ = false;
    std::int32_t objectPoolCheckStep_ = 3;
    IMirelRes* mirelRes_ = nullptr;
    // A purge asked for during a script call, done at the next frame's start.
    bool purgeDeferred_ = false;
    // Expires with the module, so that a deferred purge does not outlive it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace MirelFramework
