#pragma once
// DefaultCameraManager: the camera module ("CameraManager"). Captures the screen size and the safe
// area once when the host initialises it and keeps a table of cameras by key.
//
// Owns: the key table (weak handles) and the attach callback. Each frame: nothing. Shutdown:
// nothing. An entry whose camera was destroyed counts as absent: a new camera may take its key.

#include <string>

#include "framework/host/mirel_base_module.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/camera/keyed_table.h"
#include "presentation/camera/mirel_camera.h"

namespace MirelFramework {

// The camera module.
class DefaultCameraManager : public MirelBaseModule, public ICameraManager {
public:
    DefaultCameraManager() = default;
    ~DefaultCameraManager() override;

    std::string ModuleName() const override { return "CameraManager"; }
    void OnInitialize(MirelEnv* env) override;

    void OnCameraAttached(AttachCallback callback) override;
    glm::vec2 SreenSize() const override { return _screenSize; }
    engine::Rect SafeArea() const override { return _safeArea; }
    MirelCamera* Get(std::string_view key) const override { return _cache.Get(key); }
    void Register(MirelCamera* camera) override;
    void UnRegister(MirelCamera* camera) override;

private:
    KeyedTable<MirelCamera> _cache;
    glm::vec2 _screenSize{0.0f};
    engine::Rect _safeArea;
    AttachCallback _onAttached;
};

} // namespace MirelFramework
