#pragma once
// The animator component: the target of an animation output. Only its settings are modelled; the
// work the graph asks of it is recorded by the mixer (animation_mixer_playable.h).

#include "platform/engine/component.h"

namespace engine {

// When the animator is updated.
enum class AnimatorUpdateMode {
    Normal = 0,         // with the frame
    AnimatePhysics = 1, // with the fixed (physics) step
};

// What the animator still does while none of its renderers is visible.
enum class AnimatorCullingMode {
    AlwaysAnimate = 0,
    CullUpdateTransforms = 1, // no transform writes while invisible
    CullCompletely = 2,       // nothing while invisible
};

class Animator : public CloneableComponent<Animator> {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
};

} // namespace engine
