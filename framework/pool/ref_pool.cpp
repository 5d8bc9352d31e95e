#include "framework/pool/ref_pool.h"

#include <algorithm>
#include <string>

#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/object.h"

namespace MirelFramework {

RefPool::RefPool(std::type_index type, Factory factory, int capacity, std::uint64_t generation)
    : type_(type), factory_(std::move(factory)), generation_(generation) {
    stack_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

std::shared_ptr<IRef> RefPool::Spawn() {
    std::shared_ptr<IRef> item;
    if (!stack_.empty()) {
        item = std::move(stack_.back());
        stack_.pop_back();
    } else if (factory_) {
        item = factory_();
    }
    if (item) {
        item->home_ = this;
        item->homeGeneration_ = generation_;
        item->free_ = false;
    }
    ++spawnCount_;
    return item;
}

void RefPool::Release(std::shared_ptr<IRef> item) { Release(item, *item); }

void RefPool::Release(const std::shared_ptr<IRef>& item, const IRef& ref) {
    if (std::type_index(typeid(ref)) != type_) {
        throw engine::ArgumentError("Invalid type " + std::string(engine::FullTypeName(typeid(ref))));
    }
    // The free flag answers "already in the stack?" without scanning it; it is only trusted for
    // objects of this pool's generation (ClearAll forgets stacks without touching objects).
    const bool inThisStack = ref.free_ && ref.home_ == this && ref.homeGeneration_ == generation_;
    if (inThisStack) {
        FLog::W("The item {0} already exists.", std::string(engine::FullTypeName(typeid(ref))));
        return;
    }
    --spawnCount_;
    // OnRelease runs before the push, so it may release other pooled objects itself.
    item->OnRelease();
    item->home_ = this;
    item->homeGeneration_ = generation_;
    item->free_ = true;
    stack_.push_back(item);
}

void RefPool::Clear() {
    for (auto& item : stack_) {
        item->free_ = false;
    }
    stack_.clear();
    spawnCount_ = 0;
}

} // namespace MirelFramework
