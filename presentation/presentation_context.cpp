#include "presentation/presentation_context.h"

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

void PresentationContext::ResetForTests() {
    cameraMng = nullptr;
    actionManagerHolder = nullptr;
}

} // namespace MirelFramework
