/*
 * Builds an effect request by chained setters: Create obtains an instance from MirelRef and sets
 * its path, the Render and mask setters fill in the rest, and OnRelease takes those additions off
 * again.
 */
#include "presentation/effect/ui_effect_params.h"

#include "framework/pool/mirel_ref.h"
#include "platform/ui/canvas.h"

namespace MirelFramework {

// The engine has a single sorting layer, "Default", with id 0.
int UIEffectParams::CanvasSortingLayerId = 0;

// The sorting order is a snapshot, so later changes to the canvas do not show in the record. A
// null rect gives an empty record with order -1.
AfterTrans AfterTrans::Of(engine::ui::RectTransform* rect) {
    AfterTrans record;
    if (rect == nullptr) {
        return record;
    }
    record.trans = &rect->Owner();
    if (auto* canvas = rect->Owner().GetComponent<engine::ui::Canvas>()) {
        record.hasCanvas = true;
        record.sortingOrder = canvas->sortingOrder;
    }
    return record;
}

std::shared_ptr<UIEffectParams> UIEffectParams::Create(const std::string& path) {
    auto params = MirelRef::Spawn<UIEffectParams>();
    params->Path(path);
    return params;
}

UIEffectParams& UIEffectParams::RenderAlign(engine::ui::RectTransform* rect) {
    beforeTrans = rect;
    return *this;
}

// Null entries keep their place: three rectangles, one of them null, give three records.
UIEffectParams& UIEffectParams::RenderAfter(const std::vector<engine::ui::RectTransform*>& rects) {
    afterTrans.clear();
    for (auto* rect : rects) {
        afterTrans.push_back(AfterTrans::Of(rect));
    }
    return *this;
}

UIEffectParams& UIEffectParams::RenderAfter(engine::ui::RectTransform* rect) {
    afterTrans.clear();
    afterTrans.push_back(AfterTrans::Of(rect));
    return *this;
}

UIEffectParams& UIEffectParams::SetMaskRect(const glm::vec4& rect) {
    MaskRect = rect;
    Masked = true;
    return *this;
}

void UIEffectParams::OnRelease() {
    EffectParams::OnRelease();
    // Cleared so that a reused instance does not carry over the previous request's mask or
    // objects.
    Masked = false;
    MaskRect = glm::vec4(0.0f);
    beforeTrans.Reset();
    afterTrans.clear();
}

} // namespace MirelFramework
