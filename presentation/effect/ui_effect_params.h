#pragma once
// UIEffectParams: a request for an effect drawn among UI objects, with the objects it aligns
// its sorting order to and a clip rectangle.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"
#include "presentation/effect/effect_params.h"

namespace MirelFramework {

// A UI object that must draw above the effect, with what its canvas was when recorded.
struct AfterTrans {
    engine::Ref<engine::SceneObject> trans;
    // Whether the object had a canvas when recorded.
    bool hasCanvas = false;
    // That canvas's sorting order; -1 without one.
    int sortingOrder = -1;

    static AfterTrans Of(engine::ui::RectTransform* rect);
};

class UIEffectParams : public EffectParams {
public:
    static std::shared_ptr<UIEffectParams> Create(const std::string& path);

    // The id of the sorting layer named "Default".
    static int CanvasSortingLayerId;

    // The UI objects that must draw above the effect.
    std::vector<AfterTrans> afterTrans;
    // Whether MaskRect clips the effect.
    bool Masked = false;
    // The clip rectangle handed to the effect's materials.
    glm::vec4 MaskRect{0.0f};
    // The object whose canvas sorting order the effect aligns to.
    engine::Ref<engine::ui::RectTransform> beforeTrans;

    // Sets beforeTrans.
    UIEffectParams& RenderAlign(engine::ui::RectTransform* rect);
    // Replaces the after-list by one record per rectangle.
    UIEffectParams& RenderAfter(const std::vector<engine::ui::RectTransform*>& rects);
    UIEffectParams& RenderAfter(engine::ui::RectTransform* rect);
    // Sets MaskRect and Masked.
    UIEffectParams& SetMaskRect(const glm::vec4& rect);

    void OnRelease() override;
};

} // namespace MirelFramework
