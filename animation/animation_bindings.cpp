#include "animation/animation_bindings.h"

#include "framework/script/binding_anchors.h"

void NibGame::LinkAnimationBindings() {
    // Clips are made from text assets, which the framework binds with the resource module.
    MirelFramework::BindingAnchors::Res();
    AnimationBindingAnchors::Qvvs();
    AnimationBindingAnchors::Clip();
}
