// Script access to the camera and canvas modules and their components.

#include "framework/script/rect_values.h"
#include "framework/script/vector_values.h"
#include "platform/engine/camera.h"
#include "platform/script/binding.h"
#include "platform/ui/canvas.h"
#include "presentation/camera/default_camera_manager.h"
#include "presentation/camera/default_canvas_manager.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/camera/icanvas_manager.h"
#include "presentation/camera/mirel_camera.h"
#include "presentation/camera/mirel_canvas.h"
#include "presentation/camera/safe_area_adapter.h"

// Registers the engine types first, then the two module interfaces, then the concrete managers and
// the components. Scripts reach the managers' behaviour through the interface entries, as the
// concrete managers add only base classes here. The quoted names are what scripts see, so
// spellings such as SreenSize, or UnRegister beside Unregister, cannot change without changing the
// scripts that use them.
NIB_SCRIPT_BINDINGS(RegisterCameraBindings) {
    using namespace MirelFramework;
    script::Class<engine::Camera>("engine.Camera")
        .Field("orthographic", &engine::Camera::orthographic)
        .Field("orthographicSize", &engine::Camera::orthographicSize)
        .Field("depth", &engine::Camera::depth);
    // Bound without members: scripts can hold the canvas and scaler that MirelCanvas hands out,
    // but get no fields from these entries.
    script::Class<engine::ui::Canvas>("engine.ui.Canvas");
    script::Class<engine::ui::CanvasScaler>("engine.ui.CanvasScaler");

    script::Class<ICameraManager>("MirelFramework.ICameraManager")
        .Base<IMirelModule>()
        .Method("OnCameraAttached",
                [](ICameraManager& m, script::Function<void(MirelCamera*)> callback) {
                    // An empty script function has to become a null callback here. Wrapped in the
                    // lambda below it would make a non-empty std::function, which the manager
                    // would take for a real callback and call for each camera.
                    if (!callback) {
                        m.OnCameraAttached(nullptr);
                        return;
                    }
                    // Captures the script function by value, because the manager keeps the
                    // callback after this call has returned.
                    m.OnCameraAttached([callback](MirelCamera* camera) { callback(camera); });
                })
        .Method("SreenSize", &ICameraManager::SreenSize)
        .Method("SafeArea", &ICameraManager::SafeArea)
        .Method("Get", [](ICameraManager& m, const std::string& key) { return m.Get(key); })
        .Method("Register", &ICameraManager::Register)
        .Method("UnRegister", &ICameraManager::UnRegister);
    script::Class<ICanvasManager>("MirelFramework.ICanvasManager")
        .Base<IMirelModule>()
        .Method("OnCanvasAttached",
                [](ICanvasManager& m, script::Function<void(MirelCanvas*)> callback) {
                    // Clears the callback, as for cameras: DefaultCanvasManager tests its stored
                    // std::function before it replays or announces a canvas.
                    if (!callback) {
                        m.OnCanvasAttached(nullptr);
                        return;
                    }
                    m.OnCanvasAttached([callback](MirelCanvas* canvas) { callback(canvas); });
                })
        .Method("Config", &ICanvasManager::Config)
        .Property("MatchWidthOrHeight", &ICanvasManager::MatchWidthOrHeight)
        .Property("CanvasSize", &ICanvasManager::CanvasSize)
        .Method("Get", [](ICanvasManager& m, const std::string& key) { return m.Get(key); })
        .Method("Register", &ICanvasManager::Register)
        .Method("Unregister", &ICanvasManager::Unregister);
    script::Class<DefaultCameraManager>("MirelFramework.DefaultCameraManager")
        .Base<MirelBaseModule>()
        .Base<ICameraManager>();
    // DesignSize belongs to the concrete class and is not bound here; the interface entry offers
    // the resulting CanvasSize and MatchWidthOrHeight.
    script::Class<DefaultCanvasManager>("MirelFramework.DefaultCanvasManager")
        .Base<MirelBaseModule>()
        .Base<ICanvasManager>();

    script::Class<MirelCamera>("MirelFramework.MirelCamera").Property("Camera", &MirelCamera::Camera);
    script::Class<MirelCanvas>("MirelFramework.MirelCanvas")
        .Property("Canvas", &MirelCanvas::Canvas)
        .Property("Scaler", &MirelCanvas::Scaler);
    script::Class<SafeAreaAdapter>("MirelFramework.SafeAreaAdapter")
        .Method("Resize", &SafeAreaAdapter::Resize)
        .Field("LDOffset", &SafeAreaAdapter::LDOffset)
        .Field("RUOffset", &SafeAreaAdapter::RUOffset);
}
