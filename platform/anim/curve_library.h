#pragma once
// A curve template asset: animation curves stored under names, in the order they were added.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_curve.h"
#include "platform/engine/object.h"

namespace engine {

// Named animation curves, as content authors save them.
class CurveLibrary : public Object {
public:
    explicit CurveLibrary(std::string name = "CurveLibrary") : Object(std::move(name)) {}

    // Adds or replaces the curve of that name.
    void Set(const std::string& name, AnimationCurve curve);
    // The curve of that name, or null.
    const AnimationCurve* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, AnimationCurve>>& Curves() const { return curves_; }

    // Reads {"curves":[{"name":..,"keys":[{"time","value","inTangent","outTangent","inWeight",
    // "outWeight","weightedMode"}],"preWrapMode":..,"postWrapMode":..}]}. Unknown keys are ignored
    // and missing ones keep their defaults. Throws engine::FormatError when the text is not JSON
    // or "curves" is not an array.
    static CurveLibrary FromJson(std::string_view text, std::string name = "CurveLibrary");
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<std::pair<std::string, AnimationCurve>> curves_;
};

} // namespace engine
