#pragma once
// BaseGameLoadState: the base of every load state. Inside a state, context() is the machine's
// shared GameLoadConext, Goto(next) ends the state and ExitFSM() ends the machine.

#include <memory>

#include "framework/fsm/base_state_node.h"
#include "framework/fsm/mirel_fsm.h"
#include "shell/load/game_load_conext.h"
#include "shell/load/game_load_state.h"

namespace NibGame {

// The load state machine: its states share one context object.
using GameLoadFSM = MirelFramework::MirelFSM<GameLoadState, std::shared_ptr<GameLoadConext>>;

class BaseGameLoadState
    : public MirelFramework::BaseStateNode<GameLoadState, std::shared_ptr<GameLoadConext>> {
protected:
    // The machine's context; valid once the machine has started.
    GameLoadConext& context() const { return *Context(); }
};

} // namespace NibGame
