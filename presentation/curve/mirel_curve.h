#pragma once
// MirelCurve: the named-curve module ("MirelCurve"). When it loads, it loads the curve object
// template at TemplatePath through the host's resource module (synchronously, load type Main),
// instantiates it under its own root object and keeps the instance's manager.
//
// Owns: its root object (a child of the host's root) and the loaded instance under it. Each frame:
// nothing. Shutdown: nothing (the root goes with the host's root).

#include <memory>
#include <string>

#include "framework/host/mirel_base_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/curve/imirel_curve.h"

namespace MirelFramework {

class AssetHandle;

// The named-curve module.
class MirelCurve : public MirelBaseModule, public IMirelCurve {
public:
    MirelCurve() = default;

    std::string ModuleName() const override { return "MirelCurve"; }
    // Stores the host and makes the module's root object under the host's root.
    void OnInitialize(MirelEnv* env) override;
    void SetPath(std::string path) override { TemplatePath = std::move(path); }
    AnimCurveManager* GetMgr() const override { return curMgr.Get(); }
    // The transform of the module's root object, or null before initialisation.
    engine::Transform* Root() const;

    // Asset path of the curve object template; empty by default.
    std::string TemplatePath;

    // Makes the curve components usable in scene object templates ("AnimCurveManager",
    // "AnimCurveTemplate", "AnimCurveData"); done by every load, harmless to repeat.
    static void RegisterTemplateComponents();

protected:
    void OnLoad() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<AnimCurveManager> curMgr;
    // The template's handle, kept while the module lives.
    std::shared_ptr<AssetHandle> handle_;
};

} // namespace MirelFramework
