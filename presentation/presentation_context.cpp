/*
 * Holds two process-wide raw pointers that the setters store and the getters hand back without
 * owning them; the reset hook nulls both, so a module from before a process reset is not handed
 * out after it.
 */
#include "presentation/presentation_context.h"

#include "platform/engine/process_state.h"

namespace MirelFramework {
namespace {

ICameraManager* cameraMng = nullptr;
IActionManagerHolder* actionManagerHolder = nullptr;

} // namespace

ICameraManager* PresentationContext::CameraMng() {
    return cameraMng;
}
void PresentationContext::SetCameraMng(ICameraManager* value) {
    cameraMng = value;
}
IActionManagerHolder* PresentationContext::ActionManagerHolder() {
    return actionManagerHolder;
}
void PresentationContext::SetActionManagerHolder(IActionManagerHolder* value) {
    actionManagerHolder = value;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    cameraMng = nullptr;
    actionManagerHolder = nullptr;
})

} // namespace MirelFramework
