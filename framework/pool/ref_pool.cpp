#include "framework/pool/ref_pool.h"

#include <algorithm>
#include <string>

#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/object.h"

namespace MirelFramework {

RefPool::RefPool(std::type_index type, Factory factory, int capacity) : type_(type), factory_(std::move(factory)) {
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
    ++spawnCount_;
    return item;
}

void RefPool::Release(std::shared_ptr<IRef> item) {
    const IRef& ref = *item;
    if (std::type_index(typeid(ref)) != type_) {
        throw engine::ArgumentError("Invalid type " + std::string(engine::FullTypeName(typeid(ref))));
    }
    if (std::find(stack_.begin(), stack_.end(), item) != stack_.end()) {
        FLog::W("The item {0} already exists.", std::string(engine::FullTypeName(typeid(ref))));
        return;
    }
    --spawnCount_;
    // OnRelease runs before the push, so it may release other pooled objects itself.
    item->OnRelease();
    stack_.push_back(std::move(item));
}

void RefPool::Clear() {
    stack_.clear();
    spawnCount_ = 0;
}

} // namespace MirelFramework
