#pragma once
// MirelRef: process-wide reference pools keyed by exact runtime type, so per-frame and
// per-request objects (messages, tickers, requests) are reused instead of allocated.
// Main thread only. A released object must not be used by its previous owner.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/pool/iref.h"
#include "framework/pool/ref_pool.h"

namespace MirelFramework {

class MirelRef {
public:
    // Starting capacity of each new pool's free stack.
    static int InitCapacity;

    // A free T, or a new one by parameterless construction.
    template <class T> static std::shared_ptr<T> Spawn() {
        static_assert(std::is_base_of_v<IRef, T>, "pooled types implement IRef");
        // One lookup per type and pool generation, not one per call.
        thread_local RefPool* cached = nullptr;
        thread_local std::uint64_t cachedGeneration = 0;
        if (cachedGeneration != generation_) [[unlikely]] {
            cached = &PoolFor<T>();
            cachedGeneration = generation_;
        }
        return std::static_pointer_cast<T>(cached->Spawn());
    }
    // A free object of type, or a new one when the type was spawned by Spawn<T> before (else null).
    static std::shared_ptr<IRef> Spawn(std::type_index type) { return PoolOf(type).Spawn(); }
    // A free object of the type registered under typeName (engine::TypeRegistry) as an IRef, or a
    // new one. Throws engine::ArgumentError when no type is registered so, or when it is abstract.
    static std::shared_ptr<IRef> Spawn(std::string_view typeName);

    // Returns item to the pool of its runtime type; nothing for null. Passing the last reference
    // by std::move saves a reference-count update.
    static void Release(std::shared_ptr<IRef> item) {
        if (!item) {
            return;
        }
        const IRef& ref = *item;
        // The pool that handed the object out is its runtime type's pool: skip the lookup.
        RefPool* pool =
            ref.home_ != nullptr && ref.homeGeneration_ == generation_ ? ref.home_ : &PoolOf(typeid(ref));
        pool->Release(std::move(item));
    }
    template <class T> static void Release(std::shared_ptr<T> item) {
        Release(std::static_pointer_cast<IRef>(std::move(item)));
    }
    // Every element to the pool of the first element's runtime type.
    template <class T> static void Release(const std::vector<std::shared_ptr<T>>& items) {
        if (items.empty()) {
            return;
        }
        const IRef& first = *items.front();
        RefPool& pool = PoolOf(typeid(first));
        for (const auto& item : items) {
            pool.Release(item);
        }
    }
    // Every element to the pool of the static type T.
    template <class T> static void ReleaseArray(std::span<const std::shared_ptr<T>> items) {
        RefPool& pool = PoolOf(typeid(T));
        for (const auto& item : items) {
            pool.Release(item);
        }
    }

    // Number of pools.
    static int Count();
    // Forgets every pool with its free objects.
    static void ClearAll();
    // The pool of a type, created when missing.
    static RefPool& PoolOf(std::type_index type);
    // Bumped by ClearAll, so cached pool pointers are dropped.
    static std::uint64_t Generation() { return generation_; }

private:
    // The pool of T, taught to make a T when it has no free one.
    template <class T> static RefPool& PoolFor() {
        RefPool& pool = PoolOf(typeid(T));
        if (!pool.HasFactory()) {
            pool.SetFactory([]() -> std::shared_ptr<IRef> { return std::make_shared<T>(); });
        }
        return pool;
    }

    // Starts at 1 so a never-filled cache (generation 0) always misses.
    static inline std::uint64_t generation_ = 1;
};

} // namespace MirelFramework
