#include "framework/pool/mirel_ref.h"

#include <unordered_map>

#include "platform/engine/process_state.h"

namespace MirelFramework {
namespace {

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

int MirelRef::Count() {
    return static_cast<int>(Pools().size());
}

void MirelRef::ClearAll() {
    Pools().clear();
    ++generation_;
}

} // namespace MirelFramework

namespace MirelFramework {

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    MirelRef::ClearAll();
    MirelRef::InitCapacity = 100;
})

} // namespace MirelFramework
