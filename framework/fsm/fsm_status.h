#pragma once
// Statuses of the state machines and of their steps.

#include "platform/engine/enum_names.h"

namespace MirelFramework {

// Result of a state node's update.
enum class StateStatus { Running = 0, Completed = 1, ExitFsm = 2 };
NIB_ENUM_NAMES(StateStatus, Running, Completed, ExitFsm)

// Status of a state machine.
enum class FSMStatus { Idle = 0, Running = 1, Complete = 2 };
NIB_ENUM_NAMES(FSMStatus, Idle, Running, Complete)

// Result of a procedure's update.
enum class ProcedureStatus { Running = 0, Completed = 1 };
NIB_ENUM_NAMES(ProcedureStatus, Running, Completed)

} // namespace MirelFramework
