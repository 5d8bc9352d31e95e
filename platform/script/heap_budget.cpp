// The script heap's budget. The engine caps its collected heap itself; the memory that objects
// hold outside it (array-buffer contents) it only counts, so the bridge checks the sum against the
// same budget after every collection, at the next interrupt, and ends a call that keeps it over.

#include <js/GCAPI.h>
#include <js/Interrupt.h>
#include <js/MemoryCallbacks.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/log.h"
#include "platform/script/core.h"

namespace script::detail {

namespace {

void OnOutOfMemory(JSContext*, void* data) {
    static_cast<Core*>(data)->outOfMemory = true;
}

// Reading the sizes runs natives, which a collection forbids: the check waits for the interrupt.
void AfterCollection(Core& core) {
    core.budgetCheckDue = true;
    JS_RequestInterruptCallback(core.cx);
}

void OnMajorCollection(JSContext*, JSGCStatus status, JS::GCReason, void* data) {
    if (status == JSGC_END) {
        AfterCollection(*static_cast<Core*>(data));
    }
}

void OnMinorCollection(JSContext* cx, JS::GCNurseryProgress progress, JS::GCReason) {
    Core* core = CoreOf(cx);
    if (core != nullptr && progress == JS::GCNurseryProgress::GC_NURSERY_COLLECTION_END) {
        AfterCollection(*core);
    }
}

double NumberProperty(JSContext* cx, JS::HandleObject obj, const char* name) {
    JS::RootedValue v(cx);
    if (!JS_GetProperty(cx, obj, name, &v) || !v.isNumber()) {
        JS_ClearPendingException(cx);
        return 0.0;
    }
    return v.toNumber();
}

std::string MiB(std::uint64_t bytes) {
    char text[32];
    const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::snprintf(text, sizeof text, mib == std::floor(mib) ? "%.0f MiB" : "%.1f MiB", mib);
    return text;
}

} // namespace

void Core::InstallHeapBudget(const RuntimeOptions& options) {
    heapBudget = options.heapBudgetBytes;
    lowMemoryFraction = options.lowMemoryFraction;
    JS::SetOutOfMemoryCallback(cx, OnOutOfMemory, this);
    JS_SetGCCallback(cx, OnMajorCollection, this);
    JS::SetGCNurseryCollectionCallback(cx, OnMinorCollection);
    memoryInfo.emplace(cx, js::gc::NewMemoryInfoObject(cx));
}

std::uint64_t Core::HeapBytes() {
    if (!memoryInfo || !memoryInfo->get()) {
        return JS_GetGCParameter(cx, JSGC_BYTES);
    }
    JS::RootedObject info(cx, memoryInfo->get());
    return static_cast<std::uint64_t>(NumberProperty(cx, info, "gcBytes") +
                                      NumberProperty(cx, info, "mallocBytes"));
}

bool Core::CheckBudget() {
    if (HeapBytes() <= heapBudget) {
        return true;
    }
    // What is over may be garbage.
    JS_GC(cx);
    return HeapBytes() <= heapBudget;
}

void Core::CheckHeapAtTick() {
    if (outOfMemory) {
        // A script caught the engine's out-of-memory error; the sizes still belong in the log.
        outOfMemory = false;
        engine::Log::Error("[script] " + OutOfMemoryText());
    }
    std::uint64_t used = HeapBytes();
    if (used > heapBudget) {
        JS_GC(cx);
        used = HeapBytes();
        if (used > heapBudget) {
            // Buffers grew past the budget without a collection to notice: the next script call
            // runs out of memory at its first interrupt check.
            AfterCollection(*this);
        }
    }
    if (used < heapBudget / 2) {
        lowMemoryRaised = false;
        return;
    }
    if (lowMemoryRaised || static_cast<double>(used) < static_cast<double>(heapBudget) * lowMemoryFraction) {
        return;
    }
    lowMemoryRaised = true;
    engine::Log::Warning("[script] the script heap holds " + MiB(used) + " of its " + MiB(heapBudget) +
                         " budget");
    if (lowMemoryHandler) {
        LowMemoryHandler handler = lowMemoryHandler;
        handler();
    }
}

std::string Core::OutOfMemoryText() {
    outOfMemory = false;
    return "out of memory: the script heap holds " + MiB(HeapBytes()) + "; its budget is " + MiB(heapBudget);
}

} // namespace script::detail
