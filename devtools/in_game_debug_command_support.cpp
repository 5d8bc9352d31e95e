/*
 * Compiles a small script forwarder when a support is built and later calls it to hand console
 * command lines to the script entry object. MakeCurrent also places the new support in a static
 * shared pointer, which the process reset empties.
 */
#include "devtools/in_game_debug_command_support.h"

#include "framework/script/ijs_engine.h"
#include "platform/engine/process_state.h"

namespace NibGame {

std::shared_ptr<InGameDebugCommnadSupport> InGameDebugAdapter::Support;
NIB_PROCESS_RESET(engine::ResetStage::State, [] { InGameDebugAdapter::Support.reset(); })

InGameDebugCommnadSupport::InGameDebugCommnadSupport(MirelFramework::IJsEngine* jsEngine)
    : jsEngine_(jsEngine) {
    if (jsEngine_ != nullptr) {
        jsDebugCommand_ = jsEngine_->Eval<JSDebugCommand>(
            "(function(entry,param){entry.jsDebugCommand(param)})", "InGameDebugCommnadSupport");
    }
}

std::shared_ptr<InGameDebugCommnadSupport>
InGameDebugCommnadSupport::MakeCurrent(MirelFramework::IJsEngine* jsEngine) {
    auto support = std::make_shared<InGameDebugCommnadSupport>(jsEngine);
    InGameDebugAdapter::Support = support;
    return support;
}

void InGameDebugCommnadSupport::ExecuteJSDebugCommand(const std::string& command) {
    // With a null engine at construction the forwarder was never compiled, and the command is
    // dropped silently.
    if (jsDebugCommand_) {
        jsDebugCommand_(entry_, command);
    }
}

} // namespace NibGame
