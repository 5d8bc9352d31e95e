#include "presentation/presentation_bindings.h"

#include "framework/script/binding_anchors.h"

void NibGame::LinkPresentationBindings() {
    // The presentation members take and return scene objects; its modules derive from the host's.
    MirelFramework::BindingAnchors::Engine();
    MirelFramework::BindingAnchors::Host();
    PresentationBindingAnchors::Camera();
    PresentationBindingAnchors::Ui();
    PresentationBindingAnchors::Action();
    PresentationBindingAnchors::Curve();
    PresentationBindingAnchors::Effect();
    PresentationBindingAnchors::Audio();
}
