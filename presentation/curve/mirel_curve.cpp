#include "presentation/curve/mirel_curve.h"

#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"

namespace MirelFramework {
namespace {

MirelCurve::TemplateLoader& Loader() {
    static MirelCurve::TemplateLoader loader;
    return loader;
}

} // namespace

void MirelCurve::SetTemplateLoader(TemplateLoader loader) {
    Loader() = std::move(loader);
}
void MirelCurve::ResetForTests() {
    Loader() = nullptr;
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
    if (!Loader()) {
        FLog::E("[MirelCurve] cannot load " + TemplatePath + ": no resource loader");
        return;
    }
    engine::SceneObject* curveTemplate = Loader()(TemplatePath);
    if (curveTemplate == nullptr) {
        FLog::E("[MirelCurve] no curve template at " + TemplatePath);
        return;
    }
    auto instance = engine::Instantiate(*curveTemplate, _root.Get(), false);
    curMgr = instance->GetComponent<AnimCurveManager>();
    if (!curMgr) {
        FLog::E("[MirelCurve] the template at " + TemplatePath + " has no AnimCurveManager");
    }
}

} // namespace MirelFramework
