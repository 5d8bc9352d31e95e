#pragma once
// MirelCurve: the named-curve module ("MirelCurve"). When it loads, it instantiates the curve
// object template at TemplatePath under its own root object and keeps the instance's manager.
//
// Owns: its root object (a child of the host's root) and the loaded instance under it. Each frame:
// nothing. Shutdown: nothing (the root goes with the host's root). Until the resource module
// exists, templates are loaded through SetTemplateLoader.

#include <functional>
#include <string>

#include "framework/host/mirel_base_module.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/curve/imirel_curve.h"

namespace MirelFramework {

// The named-curve module.
class MirelCurve : public MirelBaseModule, public IMirelCurve {
public:
    // Finds the scene object template of an asset path, or null.
    using TemplateLoader = std::function<engine::SceneObject*(const std::string& path)>;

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

    // Sets how templates are found by path.
    static void SetTemplateLoader(TemplateLoader loader);
    static void ResetForTests();

protected:
    void OnLoad() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<AnimCurveManager> curMgr;
};

} // namespace MirelFramework
