#pragma once
// MirelCamera: registers its scene object's camera with the camera module of its host when it wakes.

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace MirelFramework {

// A camera known to the camera module by the key of its object.
class MirelCamera : public engine::CloneableComponent<MirelCamera> {
public:
    // The camera component of the same object, taken when this component wakes.
    engine::Camera* Camera() const { return camera_.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Camera> camera_;
};

} // namespace MirelFramework
