/*
 * Measures the screen once at initialisation and keeps cameras in a table under the key of their
 * owner object. A camera reaches the attach callback either from Register or, when it was there
 * first, from the replay in OnCameraAttached, so the order of the two calls does not matter.
 */
#include "presentation/camera/default_camera_manager.h"

#include "framework/extension/mirel_extension.h"
#include "framework/log/flog.h"
#include "platform/engine/screen.h"
#include "presentation/camera/mirel_camera.h"
#include "presentation/presentation_context.h"
#include "presentation/text_forms.h"

namespace MirelFramework {

// Clears the shared pointer only while it names this manager, so that destroying one manager
// leaves another's registration in place.
DefaultCameraManager::~DefaultCameraManager() {
    if (PresentationContext::CameraMng() == this) {
        PresentationContext::SetCameraMng(nullptr);
    }
}

void DefaultCameraManager::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    // Until this runs the size is (0, 0), which DefaultCanvasManager::Config rejects.
    _screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    _safeArea = engine::Screen::SafeArea();
    FLog::D("[CameraManager] [ScreenSize] {0}", Vector2Text(_screenSize));
    FLog::D("[CameraManager] [SafeArea] {0}", RectText(_safeArea));
}

void DefaultCameraManager::OnCameraAttached(AttachCallback callback) {
    _onAttached = std::move(callback);
    if (!_onAttached) {
        return;
    }
    const AttachCallback replay = _onAttached; // the callback may replace itself
    for (MirelCamera* camera : _cache.Live()) {
        replay(camera);
    }
}

void DefaultCameraManager::Register(MirelCamera* camera) {
    if (camera == nullptr) {
        return;
    }
    const std::string key = MirelExtension::GetMirelKey(camera->Owner());
    // When the key is taken, the camera is neither stored nor announced to the callback.
    if (!engine::Assert(_cache.Add(key, camera) != KeyedTable<MirelCamera>::AddResult::Taken,
                        "[MirelCameraManager] MirelCamera with " + key + " is already registed")) {
        return;
    }
    FLog::D("[CameraManager] [" + key + "] Registed");
    if (_onAttached) {
        // Copied because the callback may call OnCameraAttached and replace the stored function
        // while it runs.
        const AttachCallback callback = _onAttached;
        callback(camera);
    }
}

void DefaultCameraManager::UnRegister(MirelCamera* camera) {
    if (camera == nullptr) {
        return;
    }
    const std::string key = MirelExtension::GetMirelKey(camera->Owner());
    if (_cache.Remove(key, camera)) {
        FLog::D("[CameraManager] [" + key + "] UnRegisted");
    }
}

} // namespace MirelFramework
