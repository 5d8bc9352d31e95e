#include "framework/script/js_engine.h"

#include <algorithm>
#include <exception>

#include "framework/host/mirel_env.h"
#include "framework/res/imirel_res.h"
#include "framework/script/js_callback_signatures.h"
#include "framework/script/js_engine_config.h"
#include "framework/script/js_engine_holder.h"
#include "framework/script/puerts_builtin_script_loader.h"
#include "framework/script/script_bundle_loader.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace MirelFramework {

JsEngine::~JsEngine() = default;

void JsEngine::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    mirelRes_ = env->GetModule<IMirelRes>();
    auto root = engine::SceneObject::Create(ModuleName());
    root->SetParent(env->Root(), false);
    root->AddComponent<JsEngineHolder>()->SetJsEngine(this);
    root_ = root;
    SetSceneOwner(root.get());
}

bool JsEngine::RequireInitialized() const {
    if (isInitialized_ && jsEnv_) {
        return true;
    }
    engine::Assert(false, "[" + ModuleName() + "] is not initialized !");
    return false;
}

void JsEngine::Eval(const std::string& chunk, const std::string& chunkName) {
    if (!RequireInitialized()) {
        return;
    }
    jsEnv_->Eval(chunk, chunkName);
}

void JsEngine::InitEnv() {
    if (isInitialized_) {
        return;
    }
    isInitialized_ = true;
    loader_ = std::make_shared<Js::JavaScriptLoader>();
    // The built-in loader is asked first, so a built-in module shadows a bundle file.
    loader_->AddLoader(std::make_shared<Js::PuertsBuiltinScriptLoader>(kPuertsRoot));
    loader_->AddLoader(std::make_shared<Js::ScriptBundleLoader>(mirelRes_));
    script::RuntimeOptions options;
    options.debugPort = debugPort_;
    options.waitForDebugger = isWaitDebugger_ && debugPort_ >= 0;
    const auto* config = JsEngineConfig::Instance();
    const std::int64_t budgetMB =
        config != nullptr ? config->heapBudgetMB : JsEngineConfig::kDefaultHeapBudgetMB;
    options.heapBudgetBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(budgetMB, 1)) << 20;
    try {
        // With the wait flag the bridge blocks here until a debugger attaches.
        jsEnv_ = std::make_unique<script::Runtime>(loader_, options);
    } catch (const std::exception& e) {
        // No runtime: stay uninitialised so that a later InitEnv can try again.
        engine::Log::Error("[" + ModuleName() + "] runtime creation failed: " + e.what());
        isInitialized_ = false;
        return;
    }
    // A heap near its budget is the application's low memory: the engine's notification reaches
    // the scripts through the life cycle. Raised at the next frame's start, outside any pass.
    jsEnv_->SetLowMemoryHandler(
        [] { engine::Player::Get().Post([] { engine::Player::Get().SendLowMemory(); }); });
    RegisterJsCallbackSignatures();
}

void JsEngine::PurgeEnv() {
    if (jsEnv_ && jsEnv_->InScriptCall()) {
        // Disposing the runtime under its own call would pull the context from under the caller:
        // the purge waits for the start of the next frame.
        if (!purgeDeferred_) {
            purgeDeferred_ = true;
            std::weak_ptr<bool> alive = alive_;
            engine::Player::Get().Post([this, alive] {
                if (!alive.expired() && purgeDeferred_) {
                    PurgeEnv();
                }
            });
        }
        return;
    }
    purgeDeferred_ = false;
    if (jsEnv_) {
        jsEnv_->Dispose();
        jsEnv_.reset();
    }
    isInitialized_ = false;
}

void JsEngine::RequestMinorGC() {
    if (jsEnv_) {
        jsEnv_->RequestMinorGC();
    }
}

void JsEngine::RequestFullGC() {
    if (jsEnv_) {
        jsEnv_->RequestFullGC();
    }
}

bool JsEngine::IdleNotificationDeadline(double DeadlineInSeconds) {
    return jsEnv_ ? jsEnv_->IdleNotificationDeadline(DeadlineInSeconds) : false;
}

void JsEngine::OnUpdate(float deltaTime) {
    (void)deltaTime;
    if (!jsEnv_) {
        return;
    }
    // Check before the tick, so objects released now are gone before scripts run again.
    jsEnv_->CheckNativeObjects(objectPoolCheckStep_);
    jsEnv_->Tick();
}

std::string JsEngine::TypeName(std::type_index type) {
    std::string name(engine::ShortTypeName(type));
    // Template arguments are not part of the simple name.
    if (auto angle = name.find('<'); angle != std::string::npos) {
        name.erase(angle);
    }
    return name;
}

bool JsEngine::IsGenericType(std::type_index type) {
    return engine::FullTypeName(type).find('<') != std::string_view::npos;
}

} // namespace MirelFramework
