// Script access to the reference pools.

#include "framework/pool/mirel_ref.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterMirelRefBindings) {
    using MirelFramework::MirelRef;
    script::Class<MirelRef>("MirelFramework.MirelRef")
        .StaticMethod("ClearAll", &MirelRef::ClearAll)
        .StaticMethod("Count", &MirelRef::Count)
        .StaticProperty(
            "InitCapacity", [] { return MirelRef::InitCapacity; },
            [](int capacity) { MirelRef::InitCapacity = capacity; });
}
