/*
 * Builds new pooled objects, checks runtime types and empties the free list. Spawn falls back to
 * SpawnNew when the list is empty, and the marks set there let a later Release skip the type
 * check.
 */
#include "framework/pool/ref_pool.h"

#include <algorithm>
#include <string>

#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/object.h"

namespace MirelFramework {

RefPool::RefPool(std::type_index type, Factory factory, int capacity, std::uint64_t generation)
    : type_(type), factory_(std::move(factory)), generation_(generation) {
    // A negative capacity such as -1 counts as 0; cast directly it would become a huge size that
    // reserve rejects.
    stack_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

std::shared_ptr<IRef> RefPool::SpawnNew() {
    std::shared_ptr<IRef> item;
    if (factory_) {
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

void RefPool::CheckType(const IRef& ref) const {
    if (std::type_index(typeid(ref)) != type_) {
        throw engine::ArgumentError("Invalid type " + std::string(engine::FullTypeName(typeid(ref))));
    }
}

void RefPool::WarnAlreadyFree(const IRef& ref) {
    FLog::W("The item {0} already exists.", std::string(engine::FullTypeName(typeid(ref))));
}

void RefPool::Clear() {
    for (auto& item : stack_) {
        // A caller may still hold this object; left marked free, its next Release would be refused
        // with a warning.
        item->free_ = false;
    }
    stack_.clear();
    spawnCount_ = 0;
}

} // namespace MirelFramework
