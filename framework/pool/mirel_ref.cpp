/*
 * Holds the process-wide table of pools by type and creates a pool when its type is first asked
 * for. Spawning by name goes through the type registry, then the same table.
 */
#include "framework/pool/mirel_ref.h"

#include <string>
#include <unordered_map>

#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace MirelFramework {
namespace {

// Pools are held by pointer so their addresses stay fixed as the map grows; Spawn<T> caches and
// the objects' home_ keep raw pointers to them.
std::unordered_map<std::type_index, std::unique_ptr<RefPool>>& Pools() {
    static std::unordered_map<std::type_index, std::unique_ptr<RefPool>> pools;
    return pools;
}

} // namespace

int MirelRef::InitCapacity = 100;

RefPool& MirelRef::PoolOf(std::type_index type) {
    auto& pools = Pools();
    auto it = pools.find(type);
    if (it == pools.end()) {
        it = pools.emplace(type, std::make_unique<RefPool>(type, nullptr, InitCapacity, generation_)).first;
    }
    return *it->second;
}

std::shared_ptr<IRef> MirelRef::Spawn(std::string_view typeName) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeName);
    if (info == nullptr || !info->Implements<IRef>() || info->IsAbstract()) {
        throw engine::ArgumentError("MirelRef.Spawn: no pooled type is registered as \"" +
                                    std::string(typeName) + "\"");
    }
    RefPool& pool = PoolOf(info->Type());
    // A pool first created through Release or a type_index has no factory yet; one that is already
    // set is kept.
    if (!pool.HasFactory()) {
        // Registry entries live as long as the process, so the factory may keep the entry.
        pool.SetFactory([info] { return info->CreateSharedAs<IRef>(); });
    }
    return pool.Spawn();
}

int MirelRef::Count() {
    return static_cast<int>(Pools().size());
}

void MirelRef::ClearAll() {
    Pools().clear();
    // Without this step, cached pool pointers and home_ would still be used after their pools were
    // destroyed.
    ++generation_;
}

} // namespace MirelFramework

namespace MirelFramework {

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    MirelRef::ClearAll();
    MirelRef::InitCapacity = 100;
})

} // namespace MirelFramework
