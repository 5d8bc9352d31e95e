#pragma once
// UI rectangles: a scene object's position and size relative to the rectangle of its parent.
//
// The transform's local position stays the one source of truth: the anchored position is read
// from it (local position minus the anchor reference point) and written into it, so moving the
// transform moves the rectangle. Changing anchors or pivot keeps the anchored position. A
// rectangle without a rectangle parent measures against an empty parent rectangle at the origin,
// so its size is its size delta.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/rect.h"

namespace engine::ui {

// Position, size, anchors and pivot of a UI element.
class RectTransform : public CloneableComponent<RectTransform> {
public:
    // Lower-left and upper-right anchors, as fractions of the parent rectangle.
    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor);
    // The point the rectangle is placed and scaled around, as a fraction of its own size.
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    // Size minus the distance between the anchors.
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
    // The pivot's position relative to the anchor reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
    // upper-right anchor. Setting one moves that corner only.
    glm::vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in its own local space (x, y is the lower-left corner).
    Rect GetRect() const;
    // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // How often a layout rebuild was forced on this rectangle.
    std::int64_t LayoutRebuilds() const { return layoutRebuilds_; }

private:
    friend class LayoutRebuilder;
    // The parent's rectangle in the parent's local space; empty at the origin without one.
    Rect ParentRect() const;
    glm::vec2 AnchorReference() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    std::int64_t layoutRebuilds_ = 0;
};

// Forces layout passes on UI rectangles.
class LayoutRebuilder {
public:
    // Runs the layout of rect and its descendants now; the stand-in only counts the request.
    static void ForceRebuildLayoutImmediate(RectTransform& rect) { ++rect.layoutRebuilds_; }
};

} // namespace engine::ui
