/*
 * Expresses waits on operations and on other routines as predicates for WaitUntil.
 */
#include "platform/engine/routine.h"

#include "platform/engine/async_operation.h"

namespace engine {

detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    // The captured pointer keeps the operation alive; null counts as done.
    return WaitUntil([op = std::move(operation)] { return !op || op->IsDone(); });
}

detail::WaitAwaiter WaitFor(RoutineHandle other) {
    return WaitUntil([other] { return !detail::RoutineRunning(other); });
}

} // namespace engine
