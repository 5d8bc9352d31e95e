#include "platform/engine/frame_hooks.h"

#include <vector>

namespace engine {
namespace {

// Made on first use: hooks are added during static initialisation, in any order of files.
std::vector<FrameHook>& Hooks() {
    static std::vector<FrameHook> hooks;
    return hooks;
}

} // namespace

bool AddBeforeLateUpdateHook(FrameHook hook) {
    Hooks().push_back(hook);
    return true;
}

void RunBeforeLateUpdateHooks(float deltaTime) {
    for (FrameHook hook : Hooks()) {
        hook(deltaTime);
    }
}

} // namespace engine
