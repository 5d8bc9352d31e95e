/*
 * Converts between a transform's local position and anchor-based UI coordinates. Nothing derived
 * is cached: sizes and reference points are recomputed through the chain of parents on each call,
 * so a parent's change shows at the next read.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/scene_object.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    // Read before the anchor changes, since the reference point it is measured from depends on the
    // anchors.
    const glm::vec2 position = AnchoredPosition();
    anchorMin_ = anchor;
    SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    const glm::vec2 position = AnchoredPosition();
    anchorMax_ = anchor;
    SetAnchoredPosition(position);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    const glm::vec2 position = AnchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(position);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Transform& t = GetTransform();
    const glm::vec2 local = position + AnchorReference();
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

// The pivot takes the share of the shift that leaves the upper-right corner in place. With pivot
// 0.5, size 100 and position 0, moving the offset from -50 to -70 gives size 120 and position -10,
// so the other corner stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 shift = offset - OffsetMin();
    const glm::vec2 position = AnchoredPosition();
    sizeDelta_ -= shift;
    SetAnchoredPosition(position + shift * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 shift = offset - OffsetMax();
    const glm::vec2 position = AnchoredPosition();
    sizeDelta_ += shift;
    SetAnchoredPosition(position + shift * pivot_);
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give a width of 380.
    const glm::vec2 size = glm::vec2(parent.width, parent.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    const float x0 = r.x;
    const float y0 = r.y;
    const float x1 = r.x + r.width;
    const float y1 = r.y + r.height;
    return {t.TransformPoint({x0, y0, 0.0f}), t.TransformPoint({x0, y1, 0.0f}),
            t.TransformPoint({x1, y1, 0.0f}), t.TransformPoint({x1, y0, 0.0f})};
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    if (parent == nullptr) {
        return {};
    }
    const RectTransform* rect = parent->GetComponent<RectTransform>();
    return rect != nullptr ? rect->GetRect() : Rect{};
}

// For a parent at x -200 with width 400, anchors 0 and 0.5 and pivot 0.5 give the fraction 0.25,
// hence x -100.
glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const glm::vec2 origin(parent.x, parent.y);
    const glm::vec2 size(parent.width, parent.height);
    const glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return origin + size * anchorAtPivot;
}

} // namespace engine::ui
