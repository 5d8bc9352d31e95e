#pragma once
// Script access to the animation code. Its binding sources sit in files that nothing else
// references (acl/transform_qvvs_bindings.cpp, acl/acl_animation_clip_bindings.cpp); the
// application context calls LinkAnimationBindings() once, before it creates the script runtime,
// so that every program hosting scripts links them.

namespace NibGame {

// References every animation binding source; call once from the application context.
void LinkAnimationBindings();

// One empty function per binding source, called by LinkAnimationBindings.
namespace AnimationBindingAnchors {
void Qvvs();
void Clip();
} // namespace AnimationBindingAnchors

} // namespace NibGame
