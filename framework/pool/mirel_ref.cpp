#include "framework/pool/mirel_ref.h"

#include <unordered_map>

#include "platform/engine/process_state.h"

namespace MirelFramework {
namespace {

std::unordered_map<std::type_index, std::unique_ptr<RefPool>>& Pools() {
    static std::unordered_map<std::type_index, std::unique_ptr<RefPool>> pools;
    return pools;
}

// Starts at 1 so a never-filled cache (generation 0) always misses.
std::uint64_t generation = 1;

} // namespace

int MirelRef::InitCapacity = 100;

RefPool& MirelRef::PoolOf(std::type_index type) {
    auto& pools = Pools();
    auto it = pools.find(type);
    if (it == pools.end()) {
        it = pools.emplace(type, std::make_unique<RefPool>(type, nullptr, InitCapacity, generation)).first;
    }
    return *it->second;
}

void MirelRef::Release(const std::shared_ptr<IRef>& item) {
    if (!item) {
        return;
    }
    const IRef& ref = *item;
    // The pool that handed the object out is its runtime type's pool: skip the lookup.
    RefPool* pool = ref.home_ != nullptr && ref.homeGeneration_ == generation ? ref.home_ : &PoolOf(typeid(ref));
    pool->Release(item, ref);
}

std::uint64_t MirelRef::Generation() { return generation; }

int MirelRef::Count() { return static_cast<int>(Pools().size()); }

void MirelRef::ClearAll() {
    Pools().clear();
    ++generation;
}

} // namespace MirelFramework

namespace MirelFramework {

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    MirelRef::ClearAll();
    MirelRef::InitCapacity = 100;
})

} // namespace MirelFramework
