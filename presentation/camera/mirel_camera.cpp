/*
 * On waking, finds the camera on its own object and registers itself with the camera module of the
 * owner's host; without a module it only logs a warning.
 */
#include "presentation/camera/mirel_camera.h"

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"
#include "presentation/camera/icamera_manager.h"

namespace MirelFramework {

void MirelCamera::Awake() {
    // Taken before Register, so Camera() already answers when the module receives this component.
    camera_ = Owner().GetComponent<engine::Camera>();
    MirelEnv* env = MirelExtension::GetOwnerEnv(Owner(), MirelEnvs::kDefaultName);
    ICameraManager* cameraMng = env != nullptr ? env->GetModule<ICameraManager>() : nullptr;
    if (cameraMng == nullptr) {
        FLog::W("[MirelCamera] [" + MirelExtension::GetMirelKey(Owner()) +
                "] no camera module to register with");
        return;
    }
    cameraMng->Register(this);
}

} // namespace MirelFramework
