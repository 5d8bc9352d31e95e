/*
 * Builds a two-level lookup by object name: the waking manager has each template build its curve
 * map, then stores that template under its own name. Callers go from Current to GetTemplate to
 * getCurve, and each step may give null.
 */
#include "presentation/curve/anim_curve_manager.h"

#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

engine::Ref<AnimCurveManager> AnimCurveManager::current;

bool AnimCurveTemplate::initCurves() {
    // Emptied first, so that a second call does not collide with the names of the first.
    animCurves.clear();
    for (AnimCurveData* data : Owner().GetComponentsInChildren<AnimCurveData>()) {
        const std::string& name = data->Owner().Name();
        // emplace keeps the existing entry, so the first curve of a name stays in the map when a
        // second one ends the build.
        if (!animCurves.emplace(name, engine::Ref<AnimCurveData>(data)).second) {
            FLog::E("[AnimCurveTemplate] An item with the same key has already been added. Key: " + name);
            return false;
        }
    }
    return true;
}

AnimCurveData* AnimCurveTemplate::getCurve(std::string_view name) const {
    auto it = animCurves.find(std::string(name));
    // The map entry outlives a destroyed curve, so an empty reference counts as not found.
    if (it == animCurves.end() || !it->second) {
        FLog::E("[AnimCurveData] 没有找到这个曲线");
        return nullptr;
    }
    return it->second.Get();
}

void AnimCurveManager::Awake() {
    // Set before registration, so this manager is current, with the templates stored so far, even
    // when a duplicate ends the loop.
    current = this;
    templates.clear();
    for (AnimCurveTemplate* curveTemplate : Owner().GetComponentsInChildren<AnimCurveTemplate>()) {
        if (!curveTemplate->initCurves()) {
            return;
        }
        if (!RegisterAnimCurveTemplate(curveTemplate->Owner().Name(), curveTemplate)) {
            return;
        }
    }
}

bool AnimCurveManager::RegisterAnimCurveTemplate(const std::string& name, AnimCurveTemplate* curveTemplate) {
    if (!templates.emplace(name, engine::Ref<AnimCurveTemplate>(curveTemplate)).second) {
        FLog::E("[AnimCurveManager] An item with the same key has already been added. Key: " + name);
        return false;
    }
    return true;
}

AnimCurveTemplate* AnimCurveManager::GetTemplate(std::string_view name) const {
    auto it = templates.find(std::string(name));
    if (it == templates.end() || !it->second) {
        FLog::E("[AnimCurveTemplate] 没有找到这个曲线模板");
        return nullptr;
    }
    return it->second.Get();
}

} // namespace MirelFramework
