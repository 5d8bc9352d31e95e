// Script calls from native code and the engine's interrupt: the watch over the outermost call, the
// watchdog's stop and time limit, and the heap-budget check after collections.

#include <js/Interrupt.h>

#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/script/core.h"

namespace script::detail {

namespace {

bool InterruptCallback(JSContext* cx) {
    Core* core = CoreOf(cx);
    return core == nullptr || core->OnInterrupt();
}

std::string Seconds(std::int64_t milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    if (const std::int64_t rest = milliseconds % 1000; rest != 0) {
        // Adding 1000 keeps leading zeros: 2050 ms leaves 50, "1050" without its first digit is
        // "050", trimmed to "05", so the text is "2.05 s". 2000 ms gives "2 s".
        std::string fraction = std::to_string(1000 + rest).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

} // namespace

CallScope::CallScope(JSContext* cx) : core_(CoreOf(cx)) {
    // Only the step from 0 to 1 begins a call; nested calls share the outermost one's serial and
    // its time limit.
    if (core_ != nullptr && core_->callDepth++ == 0) {
        core_->watch->Begin();
    }
}

CallScope::~CallScope() {
    if (core_ != nullptr && --core_->callDepth == 0) {
        core_->watch->End();
    }
}

void Core::InstallInterrupts() {
    watch = &CallWatch::OfThisThread();
    watch->Attach(cx);
    // Registered last: OnInterrupt uses watch without a null check.
    JS_AddInterruptCallback(cx, InterruptCallback);
}

void Core::ReportLeftTermination() {
    if (!termination.empty()) {
        // Emptied before Report runs, so the same termination is not reported twice.
        Report(std::exchange(termination, std::string()));
    }
}

bool Core::OnInterrupt() {
    // The checks below may enter the engine, which may call back; once is enough.
    if (inInterrupt) {
        return true;
    }
    inInterrupt = true;
    bool goOn = true;
    const std::uint64_t running = watch->running.load(std::memory_order_acquire);
    // The test for 0 matters: endSerial starts at 0 too, so an interrupt outside any call would
    // look like a request to end it. A request for an earlier call carries another serial and
    // matches nothing.
    if (running != 0 && running == watch->endSerial.load(std::memory_order_acquire)) {
        if (watch->endReason.load() == EndReason::Overrun) {
            const std::string limit = Seconds(watch->limitMilliseconds.load());
            watch->overran.store(true);
            // The interrupt can come again for the same call; its stack is logged once.
            if (stackLoggedFor != running) {
                stackLoggedFor = running;
                engine::Log::Error("[script] a script call ran longer than " + limit + "; its stack:\n" +
                                   CurrentStack(cx));
            }
            termination = "uncatchable termination: the script call ran longer than the " + limit + " limit";
        } else {
            termination = "uncatchable termination: the run was asked to stop";
        }
        goOn = false;
    } else if (budgetCheckDue) {
        // Cleared before CheckBudget, whose full collection sets it again; the heap is then
        // checked once more at the next interrupt.
        budgetCheckDue = false;
        if (!CheckBudget()) {
            termination = OutOfMemoryText();
            goOn = false;
        }
    }
    if (!goOn) {
        termination += "\n" + CurrentStack(cx);
    }
    inInterrupt = false;
    return goOn;
}

} // namespace script::detail
