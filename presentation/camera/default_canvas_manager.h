#pragma once
// DefaultCanvasManager: the canvas module ("CanvasManager"). Turns a design resolution into a
// canvas size and a width-or-height match against the screen size of the host's camera module,
// and keeps a table of canvases by key.
//
// Owns: the key table (weak handles) and the attach callback. Each frame: nothing. Shutdown:
// nothing. An entry whose canvas was destroyed counts as absent: a new canvas may take its key.

#include <string>

#include "framework/host/mirel_base_module.h"
#include "presentation/camera/icanvas_manager.h"
#include "presentation/camera/keyed_table.h"
#include "presentation/camera/mirel_canvas.h"

namespace MirelFramework {

// The canvas module.
class DefaultCanvasManager : public MirelBaseModule, public ICanvasManager {
public:
    DefaultCanvasManager() = default;

    std::string ModuleName() const override { return "CanvasManager"; }

    void OnCanvasAttached(AttachCallback callback) override;
    void Config(glm::vec2 designSize) override;
    int MatchWidthOrHeight() const override { return _matchWidthOrHeight; }
    MirelCanvas* Get(std::string_view key) const override { return _cache.Get(key); }
    glm::vec2 CanvasSize() const override { return _canvasSize; }
    void Register(MirelCanvas* canvas) override;
    void Unregister(MirelCanvas* canvas) override;

    // The design resolution last given to Config; 640 x 1136 before.
    glm::vec2 DesignSize() const { return _designSize; }

private:
    glm::vec2 _canvasSize{0.0f};
    glm::vec2 _designSize{640.0f, 1136.0f};
    AttachCallback _onAttached;
    int _matchWidthOrHeight = 0;
    KeyedTable<MirelCanvas> _cache;
};

} // namespace MirelFramework
