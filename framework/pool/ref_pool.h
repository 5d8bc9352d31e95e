#pragma once
// One free list of pooled objects of exactly one runtime type.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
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
    std::shared_ptr<IRef> Spawn() override;
    // Throws engine::ArgumentError "Invalid type <name>" for another runtime type; warns
    // "The item <name> already exists." for an object already free.
    void Release(std::shared_ptr<IRef> item) override;
    void Release(const std::shared_ptr<IRef>& item, const IRef& ref);

    // Objects spawned minus objects released.
    std::int32_t SpawnCount() const { return spawnCount_; }
    // Free objects.
    std::size_t Count() const { return stack_.size(); }
    void Clear();

    std::type_index Type() const { return type_; }
    bool HasFactory() const { return static_cast<bool>(factory_); }
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

private:
    std::vector<std::shared_ptr<IRef>> stack_;
    std::type_index type_;
    Factory factory_;
    std::uint64_t generation_;
    std::int32_t spawnCount_ = 0;
};

} // namespace MirelFramework
