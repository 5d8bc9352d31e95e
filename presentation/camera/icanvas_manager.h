#pragma once
// The canvas module's interface: canvas size for a design resolution and the canvases by key.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/host/imirel_module.h"

namespace MirelFramework {

class MirelCanvas;

// Canvas size, width-or-height match and the table of canvases by key.
class ICanvasManager : public virtual IMirelModule {
public:
    using AttachCallback = std::function<void(MirelCanvas*)>;

    // Sets the callback that sees every canvas registered (those present are replayed at once).
    virtual void OnCanvasAttached(AttachCallback callback) = 0;
    // Sets the design resolution and recomputes CanvasSize and MatchWidthOrHeight.
    virtual void Config(glm::vec2 designSize) = 0;
    // 0 = match width, 1 = match height.
    virtual int MatchWidthOrHeight() const = 0;
    // The live canvas under key, or null.
    virtual MirelCanvas* Get(std::string_view key) const = 0;
    // Canvas width and height in canvas units; (0, 0) until Config.
    virtual glm::vec2 CanvasSize() const = 0;
    virtual void Register(MirelCanvas* canvas) = 0;
    virtual void Unregister(MirelCanvas* canvas) = 0;
};

} // namespace MirelFramework
