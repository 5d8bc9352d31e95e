#pragma once
// Named animation curves on a scene object template: a manager at the top, one template per curve
// family below it, one curve below each template; names are the scene objects' names.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace MirelFramework {

// One named curve: the engine curve times a multiplier plus an offset.
class AnimCurveData : public engine::CloneableComponent<AnimCurveData> {
public:
    // m_curve(time) * m_mul + m_add.
    float Evaluate(float time) const { return m_curve.Evaluate(time) * m_mul + m_add; }

    engine::AnimationCurve m_curve;
    float m_mul = 1.0f;
    float m_add = 0.0f;
};

// A family of named curves: the AnimCurveData on its object and active descendants.
class AnimCurveTemplate : public engine::CloneableComponent<AnimCurveTemplate> {
public:
    // Rebuilds the curve map; on a duplicate name it logs an error, stops there and returns false.
    bool initCurves();
    // The curve of that name, or null after logging "[AnimCurveData] 没有找到这个曲线".
    AnimCurveData* getCurve(std::string_view name) const;

private:
    std::unordered_map<std::string, engine::Ref<AnimCurveData>> animCurves;
};

// The top of a curve object template: registers its templates when it wakes.
class AnimCurveManager : public engine::CloneableComponent<AnimCurveManager> {
public:
    // The manager that woke last; null once any manager is destroyed.
    static AnimCurveManager* Current() { return current.Get(); }
    // Adds template under name; a duplicate name logs an error and returns false.
    bool RegisterAnimCurveTemplate(const std::string& name, AnimCurveTemplate* curveTemplate);
    // The template of that name, or null after logging "[AnimCurveTemplate] 没有找到这个曲线模板".
    AnimCurveTemplate* GetTemplate(std::string_view name) const;

protected:
    // Becomes Current and registers every template on its object and active descendants (each
    // builds its curve map first); a duplicate name logs an error and stops the registration.
    void Awake() override;
    void OnDestroy() override { current.Reset(); }

private:
    static engine::Ref<AnimCurveManager> current;
    std::unordered_map<std::string, engine::Ref<AnimCurveTemplate>> templates;
};

} // namespace MirelFramework
