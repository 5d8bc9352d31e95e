/*
 * On waking, collects the canvas and scaler of its object, registers with the host's canvas module
 * and then lets the module's match value drive the scaler. Registration comes first because only
 * the component stored under the key may change its scaler.
 */
#include "presentation/camera/mirel_canvas.h"

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"
#include "presentation/camera/icanvas_manager.h"

namespace MirelFramework {

void MirelCanvas::Awake() {
    canvas_ = Owner().GetComponent<engine::ui::Canvas>();
    scaler_ = Owner().GetComponent<engine::ui::CanvasScaler>();
    MirelEnv* env = MirelExtension::GetOwnerEnv(Owner(), MirelEnvs::kDefaultName);
    _canvasMng = env != nullptr ? env->GetModule<ICanvasManager>() : nullptr;
    if (_canvasMng == nullptr) {
        FLog::W("[MirelCanvas] [" + MirelExtension::GetMirelKey(Owner()) +
                "] no canvas module to register with");
        return;
    }
    _canvasMng->Register(this);
    // Reading the key back shows whether Register stored this component or kept an earlier one.
    if (_canvasMng->Get(MirelExtension::GetMirelKey(Owner())) != this) {
        return; // the key is taken: not stored, not resized
    }
    // The scaler is optional; a canvas without one stays registered.
    if (engine::ui::CanvasScaler* scaler = scaler_.Get()) {
        scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->screenMatchMode = engine::ui::ScreenMatchMode::MatchWidthOrHeight;
        scaler->matchWidthOrHeight = static_cast<float>(_canvasMng->MatchWidthOrHeight());
    }
}

} // namespace MirelFramework
