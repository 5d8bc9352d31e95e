// Script access to the reference pools. Scripts name a pooled type by the name it is registered
// under in the type registry, and hand back objects they share with the native side.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/pool/iref.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "platform/script/binding.h"

namespace {

using MirelFramework::IRef;

// A pool keeps what it is given, so it takes only objects that scripts hold with shared ownership:
// an object that crossed as a plain pointer may be freed by its owner while the pool holds it.
void RequireShared(const std::shared_ptr<IRef>& item) {
    if (item != nullptr && item.use_count() == 0) {
        throw engine::ArgumentError("MirelRef.Release: the object is not owned by scripts, so it cannot go "
                                    "back to a pool");
    }
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterMirelRefBindings) {
    using MirelFramework::MirelRef;
    // The base of every pooled class that scripts meet, so any of them is taken back by Release.
    script::Class<IRef>("MirelFramework.IRef");
    script::Class<MirelRef>("MirelFramework.MirelRef")
        .StaticMethod("ClearAll", &MirelRef::ClearAll)
        .StaticMethod("Count", &MirelRef::Count)
        .StaticMethod("Spawn", [](const std::string& typeName) { return MirelRef::Spawn(typeName); })
        .StaticMethod("Release",
                      [](std::shared_ptr<IRef> item) {
                          RequireShared(item);
                          MirelRef::Release(std::move(item));
                      })
        .StaticMethod("Release",
                      [](const std::vector<std::shared_ptr<IRef>>& items) {
                          for (const auto& item : items) {
                              if (item == nullptr) {
                                  throw engine::ArgumentError("MirelRef.Release: the list holds a null");
                              }
                              RequireShared(item);
                          }
                          MirelRef::Release(items);
                      })
        .StaticProperty(
            "InitCapacity", [] { return MirelRef::InitCapacity; },
            [](int capacity) { MirelRef::InitCapacity = capacity; });
}
