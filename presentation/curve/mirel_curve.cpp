/*
 * OnInitialize makes a root object for the module; OnLoad then loads the template, instantiates it
 * under that root and keeps a reference to the instance's manager. If the path, resource module,
 * template or manager is missing on a first load, GetMgr gives null; each case but the empty path
 * logs an error.
 */
#include "presentation/curve/mirel_curve.h"

#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/assets/scene_template.h"

namespace MirelFramework {

void MirelCurve::RegisterTemplateComponents() {
    assets::RegisterTemplateComponent<AnimCurveManager>("AnimCurveManager");
    assets::RegisterTemplateComponent<AnimCurveTemplate>("AnimCurveTemplate");
    assets::RegisterTemplateComponent<AnimCurveData>("AnimCurveData");
}

void MirelCurve::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    auto root = engine::SceneObject::Create("MirelCurve");
    if (engine::SceneObject* hostRoot = env != nullptr ? env->Root() : nullptr) {
        root->SetParent(hostRoot, false);
    }
    _root = root;
}

engine::Transform* MirelCurve::Root() const {
    engine::SceneObject* root = _root.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

void MirelCurve::OnLoad() {
    if (TemplatePath.empty()) {
        return;
    }
    IMirelRes* res = Env() != nullptr ? Env()->GetModule<IMirelRes>() : nullptr;
    if (res == nullptr) {
        FLog::E("[MirelCurve] cannot load " + TemplatePath + ": the host has no resource module");
        return;
    }
    // Done before the load, so the component names are known when the template is read.
    RegisterTemplateComponents();
    handle_ = res->LoadAsset(TemplatePath, AssetLoadType::Main);
    handle_->LoadSync();
    // The cast gives null both for a missing asset and for one that is not a scene object.
    auto curveTemplate = std::dynamic_pointer_cast<engine::SceneObject>(handle_->AssetObject());
    if (curveTemplate == nullptr) {
        FLog::E("[MirelCurve] no curve template at " + TemplatePath);
        return;
    }
    auto instance = engine::Instantiate(*curveTemplate, _root.Get(), false);
    // The manager is looked up on the instance's top object, not among its children.
    curMgr = instance->GetComponent<AnimCurveManager>();
    if (!curMgr) {
        FLog::E("[MirelCurve] the template at " + TemplatePath + " has no AnimCurveManager");
    }
}

} // namespace MirelFramework
