/*
 * Fits a canvas to the screen's aspect ratio and keeps canvases in a table under the key of their
 * owner object. Config takes the screen size from the camera module of the same host, so that
 * module must be initialised first.
 */
#include "presentation/camera/default_canvas_manager.h"

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/camera/mirel_canvas.h"

namespace MirelFramework {

void DefaultCanvasManager::OnCanvasAttached(AttachCallback callback) {
    _onAttached = std::move(callback);
    if (!_onAttached) {
        return;
    }
    const AttachCallback replay = _onAttached;
    for (MirelCanvas* canvas : _cache.Live()) {
        replay(canvas);
    }
}

void DefaultCanvasManager::Config(glm::vec2 designSize) {
    // Stored before the checks, so DesignSize changes even when Config fails, while the canvas
    // size and match keep their earlier values.
    _designSize = designSize;
    const ICameraManager* cameraMng = env_ != nullptr ? env_->GetModule<ICameraManager>() : nullptr;
    if (cameraMng == nullptr) {
        FLog::E("[CanvasManager] Config needs the camera module of its host");
        return;
    }
    const glm::vec2 screen = cameraMng->SreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f || designSize.x <= 0.0f || designSize.y <= 0.0f) {
        FLog::E("[CanvasManager] Config needs a positive screen and design size");
        return;
    }
    const float aspect = screen.x / screen.y;
    // The canvas never gets smaller than the design on either axis. For a 640 x 1136 design, a
    // 2000 x 1000 screen gives 2272 x 1136 and matches height; a 1080 x 2160 screen gives 640 x
    // 1280 and matches width.
    if (designSize.x / designSize.y <= aspect) {
        _canvasSize = {aspect * designSize.y, designSize.y};
        _matchWidthOrHeight = 1;
    } else {
        _canvasSize = {designSize.x, designSize.x / aspect};
        _matchWidthOrHeight = 0;
    }
}

void DefaultCanvasManager::Register(MirelCanvas* canvas) {
    if (canvas == nullptr) {
        return;
    }
    const std::string key = MirelExtension::GetMirelKey(canvas->Owner());
    if (!engine::Assert(_cache.Add(key, canvas) != KeyedTable<MirelCanvas>::AddResult::Taken,
                        "[MirelCanvasManager] MirelCanvas with " + key + " is already registed")) {
        return;
    }
    if (_onAttached) {
        // A copy, so the callback can replace itself while running.
        const AttachCallback callback = _onAttached;
        callback(canvas);
    }
}

void DefaultCanvasManager::Unregister(MirelCanvas* canvas) {
    if (canvas == nullptr) {
        return;
    }
    _cache.Remove(MirelExtension::GetMirelKey(canvas->Owner()), canvas);
}

} // namespace MirelFramework
