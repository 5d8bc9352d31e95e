#pragma once
// Scene objects: named nodes of the scene graph with a transform, ordered children and
// components. A root object belongs to a scene; a child belongs to its parent.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class SceneObject final : public Object {
public:
    // A new active root object of the active scene, or a child of parent.
    static std::shared_ptr<SceneObject> Create(std::string name = "GameObject",
                                               SceneObject* parent = nullptr);
    ~SceneObject() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs wake/enable or disable callbacks of everything whose activity changes.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Moves the object under parent (nullptr: to the roots of the active scene), last among its
    // siblings. With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by name or by a "a/b/c" path of names; direct children only for a plain name.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // The name of the scene this object's root belongs to.
    const std::string& SceneName() const;

    // Adds a component; its wake and enable callbacks run inside the call when the object is
    // active in the hierarchy.
    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Attaches an already made component (template instantiation, type registries).
    Component* AttachComponent(std::shared_ptr<Component> component);

    // The first component that is a T (a class or an interface it implements), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth-first over this object and its descendants; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetOrAddComponent() {
        T* t = GetComponent<T>();
        return t ? t : AddComponent<T>();
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // The object as shared_ptr (every scene object is owned by one).
    std::shared_ptr<SceneObject> Shared() {
        return std::static_pointer_cast<SceneObject>(shared_from_this());
    }

protected:
    void OnDestroyNow() override;

private:
    friend class Player;
    friend class Component;
    struct Token {};

public:
    SceneObject(Token, std::string name);

private:
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }
    friend std::shared_ptr<SceneObject> Instantiate(SceneObject&, SceneObject*, bool);
    static std::shared_ptr<SceneObject> CopyTree(const SceneObject& src, SceneObject* parent,
                                                 std::string name);
    void RefreshHierarchy(bool parentActive);
    void CollectActivityChanges(bool parentActive, std::vector<std::shared_ptr<SceneObject>>& out);
    void DetachFromParent();
    void RemoveComponent(Component* component);

    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    std::string scene_; // for root objects: the scene they belong to
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// Copies an object tree with its components; the copy is named "<name>(Clone)" and its
// components wake during the call. The copy goes under parent, or to the active scene's roots.
std::shared_ptr<SceneObject> Instantiate(SceneObject& original, SceneObject* parent = nullptr,
                                         bool worldPositionStays = false);

} // namespace engine
