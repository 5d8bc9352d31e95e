#pragma once
// One free list of pooled objects of exactly one runtime type. In the steady state a spawn pops the
// most recently released object and a release pushes it back: no allocation, no lookup.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/pool/iref.h"

namespace MirelFramework {

class IRefPool {
public:
    virtual ~IRefPool() = default;
    virtual std::shared_ptr<IRef> Spawn() = 0;
    virtual void Release(std::shared_ptr<IRef> item) = 0;
};

class RefPool final : public IRefPool {
public:
    using Factory = std::function<std::shared_ptr<IRef>()>;

    RefPool(std::type_index type, Factory factory, int capacity, std::uint64_t generation = 0);

    // The most recently released object, or a new one (null when the type has no factory).
    std::shared_ptr<IRef> Spawn() override {
        if (stack_.empty()) {
            return SpawnNew();
        }
        // An object in the stack was marked as this pool's at its release.
        std::shared_ptr<IRef> item = std::move(stack_.back());
        stack_.pop_back();
        item->free_ = false;
        ++spawnCount_;
        return item;
    }
    // Throws engine::ArgumentError "Invalid type <name>" for another runtime type; warns
    // "The item <name> already exists." for an object already free. Null does nothing.
    void Release(std::shared_ptr<IRef> item) override {
        if (!item) {
            return;
        }
        IRef& ref = *item;
        // An object this pool handed out is of its type; anything else is checked first.
        if (ref.home_ != this || ref.homeGeneration_ != generation_) {
            CheckType(ref);
        } else if (ref.free_) {
            WarnAlreadyFree(ref);
            return;
        }
        --spawnCount_;
        // OnRelease runs before the push, so it may release other pooled objects itself.
        ref.OnRelease();
        ref.home_ = this;
        ref.homeGeneration_ = generation_;
        ref.free_ = true;
        stack_.push_back(std::move(item));
    }

    // Objects spawned minus objects released.
    std::int32_t SpawnCount() const { return spawnCount_; }
    // Free objects.
    std::size_t Count() const { return stack_.size(); }
    void Clear();

    std::type_index Type() const { return type_; }
    bool HasFactory() const { return static_cast<bool>(factory_); }
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

private:
    std::shared_ptr<IRef> SpawnNew();
    void CheckType(const IRef& ref) const;
    static void WarnAlreadyFree(const IRef& ref);

    std::vector<std::shared_ptr<IRef>> stack_;
    std::type_index type_;
    Factory factory_;
    std::uint64_t generation_;
    std::int32_t spawnCount_ = 0;
};

} // namespace MirelFramework
