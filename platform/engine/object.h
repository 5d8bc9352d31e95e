#pragma once
// Engine objects: identity, name, runtime type and destroyed state. Owners hold std::shared_ptr;
// everyone else holds engine::Ref<T> (ref.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

using ObjectId = std::int64_t;

// Base of every scene object, component and asset.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: fresh id, same name, alive.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The runtime type's name, without namespaces of the platform ("SceneObject", "MirelRoot").
    virtual std::string_view TypeName() const;
    bool IsDestroyed() const { return destroyed_; }

    // Destroys now: callbacks run, children and components go too. Destroying twice does nothing.
    void DestroyNow();

protected:
    // What destruction does for this kind of object; the base only marks the object.
    virtual void OnDestroyNow() {}

private:
    ObjectId id_;
    std::string name_;
    bool destroying_ = false;
    bool destroyed_ = false;
};

// Destroys obj at the end of the frame while the application is playing, at once otherwise.
void Destroy(Object* obj);
// Destroys obj at once.
void DestroyImmediate(Object* obj);

// Demangled, namespace-free name of a C++ type, cached per type.
std::string_view ShortTypeName(std::type_index type);
// Demangled full name of a C++ type with its namespaces ("MirelFramework::Ticker").
std::string_view FullTypeName(std::type_index type);

} // namespace engine
