#pragma once
// The camera module's interface: the screen measured at start and the cameras by key.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/host/imirel_module.h"
#include "platform/engine/rect.h"

namespace MirelFramework {

class MirelCamera;

// Screen size, safe area and the table of cameras by key.
class ICameraManager : public virtual IMirelModule {
public:
    using AttachCallback = std::function<void(MirelCamera*)>;

    // Sets the callback that sees every camera registered (those present are replayed at once).
    virtual void OnCameraAttached(AttachCallback callback) = 0;
    // The screen size in pixels, as captured at initialisation.
    virtual glm::vec2 SreenSize() const = 0;
    // The safe area in pixels (origin lower left), as captured at initialisation.
    virtual engine::Rect SafeArea() const = 0;
    // The live camera under key, or null.
    virtual MirelCamera* Get(std::string_view key) const = 0;
    virtual void Register(MirelCamera* camera) = 0;
    virtual void UnRegister(MirelCamera* camera) = 0;
};

} // namespace MirelFramework
