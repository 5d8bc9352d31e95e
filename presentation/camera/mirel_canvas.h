#pragma once
// MirelCanvas: registers its scene object's canvas with the canvas module of its host when it
// wakes and sets the canvas scaler to the module's width-or-height match.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/canvas.h"

namespace MirelFramework {

class ICanvasManager;

// A canvas known to the canvas module by the key of its object.
class MirelCanvas : public engine::CloneableComponent<MirelCanvas> {
public:
    // The canvas and canvas scaler of the same object, taken when this component wakes.
    engine::ui::Canvas* Canvas() const { return canvas_.Get(); }
    engine::ui::CanvasScaler* Scaler() const { return scaler_.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::ui::CanvasScaler> scaler_;
    // The canvas module it registered with (owned by the host).
    ICanvasManager* _canvasMng = nullptr;
};

} // namespace MirelFramework
