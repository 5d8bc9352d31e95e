// Script access to the curve module and the named curves.

#include <string>

#include "platform/script/binding.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/curve/imirel_curve.h"
#include "presentation/curve/mirel_curve.h"

NIB_SCRIPT_BINDINGS(RegisterCurveBindings) {
    using namespace MirelFramework;
    // SetPath has to come before the module loads, because OnLoad is where the path is read;
    // GetMgr gives null until a template has been instantiated.
    script::Class<IMirelCurve>("MirelFramework.IMirelCurve")
        .Base<IMirelModule>()
        .Method("SetPath", [](IMirelCurve& m, const std::string& path) { m.SetPath(path); })
        .Method("GetMgr", &IMirelCurve::GetMgr);
    script::Class<MirelCurve>("MirelFramework.MirelCurve").Base<MirelBaseModule>().Base<IMirelCurve>();
    // The lambda takes a std::string and lets it convert to the string_view that GetTemplate
    // expects. RegisterAnimCurveTemplate only stores the template and does not build its curve
    // map.
    script::Class<AnimCurveManager>("MirelFramework.AnimCurveManager")
        .StaticProperty("Current", &AnimCurveManager::Current)
        .Method("GetTemplate",
                [](AnimCurveManager& m, const std::string& name) { return m.GetTemplate(name); })
        .Method("RegisterAnimCurveTemplate", &AnimCurveManager::RegisterAnimCurveTemplate);
    // initCurves is not bound, so scripts can look curves up here but not rebuild the map.
    script::Class<AnimCurveTemplate>("MirelFramework.AnimCurveTemplate")
        .Method("getCurve", [](AnimCurveTemplate& t, const std::string& name) { return t.getCurve(name); });
    // Writing m_mul or m_add changes later Evaluate results: a curve value of 0.5 with m_mul 4 and
    // m_add 1 gives 3.
    script::Class<AnimCurveData>("MirelFramework.AnimCurveData")
        .Method("Evaluate", &AnimCurveData::Evaluate)
        .Field("m_mul", &AnimCurveData::m_mul)
        .Field("m_add", &AnimCurveData::m_add);
}
