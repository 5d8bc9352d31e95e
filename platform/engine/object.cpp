/*
 * Gives objects their ids, runs their destruction steps once, and turns C++ type ids into readable
 * names. Destroy hands the object to the player while the application is playing and otherwise
 * destroys it on the spot, as DestroyImmediate does in either case.
 */
#include "platform/engine/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

ObjectId NextId() {
    // Relaxed order is enough: ids must differ between threads but order no other memory. 0 is not
    // handed out first.
    static std::atomic<ObjectId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Object::Object() : id_(NextId()) {}
Object::Object(std::string name) : id_(NextId()), name_(std::move(name)) {}
// A copy is a new object: it takes the name but gets its own id and its own shared ownership.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), id_(NextId()), name_(other.name_) {}
Object::~Object() = default;

std::string_view Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}

void Object::DestroyNow() {
    if (destroyed_ || destroying_) {
        return;
    }
    // Set before OnDestroyNow, so a nested call made from those steps returns at once.
    destroying_ = true;
    // Keep the object alive until its destruction steps have run, whoever else lets go of it.
    auto keep = weak_from_this().lock();
    OnDestroyNow();
    destroyed_ = true;
}

std::string_view FullTypeName(std::type_index type) {
    static std::mutex mutex;
    // Entries are never erased and a rehash does not move them, so the returned views stay valid.
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto it = names.find(type);
    if (it != names.end()) {
        return it->second;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; on failure the pointer is null, which free accepts, and
    // the raw name is used.
    std::free(demangled);
    return names.emplace(type, std::move(full)).first->second;
}

std::string_view ShortTypeName(std::type_index type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto it = names.find(type);
    if (it != names.end()) {
        return it->second;
    }
    const std::string full(FullTypeName(type));
    // Strip namespaces but keep template arguments whole: "a::b::Foo<x::Y>" -> "Foo<x::Y>".
    std::size_t cut = 0;
    // In "a::b::Foo<x::Y>" cut moves to 3, then 6; the "::" inside the brackets is at depth 1 and
    // is ignored.
    int depth = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            cut = i + 2;
        }
    }
    return names.emplace(type, full.substr(cut)).first->second;
}

} // namespace engine

#include "platform/engine/application.h"
#include "platform/engine/player.h"

namespace engine {

void Destroy(Object* obj) {
    if (obj == nullptr || obj->IsDestroyed()) {
        return;
    }
    if (Application::IsPlaying()) {
        Player::Get().QueueDestroy(*obj);
        return;
    }
    obj->DestroyNow();
}

void DestroyImmediate(Object* obj) {
    if (obj != nullptr) {
        obj->DestroyNow();
    }
}

} // namespace engine
