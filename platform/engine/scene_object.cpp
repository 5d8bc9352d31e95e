/*
 * Keeps the scene graph: who is whose child, which objects are active, and how trees are copied
 * and destroyed. A parent owns its children through shared_ptr while the link back is a plain
 * pointer, so both sides change together; roots are handed to Player instead. An object is active
 * in the hierarchy only while it and its ancestors are active themselves. A change of parent or
 * activity ends in RefreshHierarchy, which carries that state down the tree and informs the
 * components.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/player.h"

namespace engine {

SceneObject::SceneObject(Token, std::string name) : Object(std::move(name)), transform_(*this) {}
SceneObject::~SceneObject() = default;

// Shared() relies on a shared_ptr owner, hence make_shared. A child takes over its parent's
// hierarchy state, so under an inactive parent it starts inactive although its own flag is true.
std::shared_ptr<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(Token{}, std::move(name));
    if (parent != nullptr) {
        obj->parent_ = parent;
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(obj);
    } else {
        Player::Get().AddRoot(obj);
    }
    return obj;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent only the own flag changes: the combined state stays false, so no
    // callback runs until the parent is activated.
    RefreshHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::RefreshHierarchy(bool parentActive) {
    // Every activity flag of the subtree changes first, then the callbacks run depth first, so a
    // component waking at the top already sees its active descendants.
    std::vector<std::shared_ptr<SceneObject>> changed;
    CollectActivityChanges(parentActive, changed);
    for (auto& node : changed) {
        // An earlier callback may have destroyed this node; the shared_ptr in changed keeps it
        // valid to ask.
        if (node->IsDestroyed()) {
            continue;
        }
        auto components = node->components_; // callbacks may add or remove components
        for (auto& c : components) {
            c->RefreshActive();
        }
    }
}

void SceneObject::CollectActivityChanges(bool parentActive, std::vector<std::shared_ptr<SceneObject>>& out) {
    const bool now = parentActive && activeSelf_ && !IsDestroyed();
    // Descendants depend on this flag, so an unchanged one ends the branch. Switching off root in
    // root/a/b, with b already off by itself, collects root and a.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    out.push_back(Shared());
    for (auto& child : children_) {
        child->CollectActivityChanges(now, out);
    }
}

SceneObject& SceneObject::Root() {
    SceneObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

const std::string& SceneObject::SceneName() const {
    const SceneObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return node->scene_;
}

// The walk starts at this object, so an object counts as a child of itself; SetParent relies on
// that to refuse an object as its own parent.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Erasing drops the parent's shared_ptr, possibly the last one, so the caller must hold its own
// from Shared() across the call.
void SceneObject::DetachFromParent() {
    if (parent_ == nullptr) {
        Player::Get().TakeRoot(*this);
        return;
    }
    auto& siblings = parent_->children_;
    std::erase_if(siblings, [this](const std::shared_ptr<SceneObject>& s) { return s.get() == this; });
    parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + Name() + "' a child of its own descendant '" + parent->Name() + "'");
        return;
    }
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();
    auto self = Shared();
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        Player::Get().AddRoot(self);
    }
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // Local scale is world scale divided per axis by the parent's: 6 under a parent of 2 gives
        // 3. A zero parent axis cannot divide, so the world value is used as it is.
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        transform_.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    RefreshHierarchy(parent == nullptr || parent->activeInHierarchy_);
}

std::size_t SceneObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    auto self = siblings[from];
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal, and one past the end means last. Moving A to 2 in
    // A, B, C, D leaves B, C, D and gives B, C, A, D.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Takes the first child with each name that is not destroyed, without trying a later namesake when
// the rest of the path fails. For "a/b", part is "a" and path becomes "b". An empty path gives
// nullptr.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->Name() == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

Component* SceneObject::AttachComponent(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    components_.push_back(std::move(component));
    raw->Attach(*this);
    return raw;
}

void SceneObject::RemoveComponent(Component* component) {
    std::erase_if(components_,
                  [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
}

void SceneObject::OnDestroyNow() {
    auto keep = Shared();
    // A child's own OnDestroyNow erases it from children_, so the loop needs a copy.
    auto children = children_;
    for (auto& child : children) {
        child->DestroyNow();
    }
    // Moved out first, so a RemoveComponent call during the callbacks cannot disturb the loop, and
    // lookups on this object find nothing.
    auto components = std::move(components_);
    components_.clear();
    for (auto& c : components) {
        c->owner_ = this;
        c->DestroyNow();
    }
    activeInHierarchy_ = false;
    DetachFromParent();
}

std::shared_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& src, SceneObject* parent,
                                                   std::string name) {
    // Built inactive in the hierarchy so that nothing wakes until the whole tree is in place.
    auto copy = std::make_shared<SceneObject>(Token{}, std::move(name));
    copy->activeInHierarchy_ = false;
    copy->activeSelf_ = src.activeSelf_;
    copy->layer_ = src.layer_;
    copy->tag_ = src.tag_;
    copy->transform_.SetLocalPosition(src.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(src.transform_.LocalRotation());
    copy->transform_.SetLocalScale(src.transform_.LocalScale());
    if (parent != nullptr) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    }
    for (const auto& c : src.components_) {
        if (c->IsDestroyed()) {
            continue;
        }
        auto cc = c->Clone();
        if (!cc) {
            Log::Warning("Instantiate: component " + std::string(c->TypeName()) + " of '" + src.Name() +
                         "' cannot be copied and was left out");
            continue;
        }
        // Linked without Attach: the RefreshHierarchy call in Instantiate informs the component
        // later, and not at all when the copy is inactive.
        cc->owner_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : src.children_) {
        if (!child->IsDestroyed()) {
            CopyTree(*child, copy.get(), child->Name());
        }
    }
    return copy;
}

std::shared_ptr<SceneObject> Instantiate(SceneObject& original, SceneObject* parent,
                                         bool worldPositionStays) {
    // Copied in full before it is linked, so parent may be original or one of its descendants
    // without the copy picking itself up.
    auto top = SceneObject::CopyTree(original, nullptr, original.Name() + "(Clone)");
    if (parent != nullptr) {
        top->parent_ = parent;
        parent->children_.push_back(top);
    } else {
        Player::Get().AddRoot(top);
    }
    // Otherwise the copied local values stay and apply relative to the new parent. This comes
    // before RefreshHierarchy, so waking components see the final place.
    if (parent == nullptr || worldPositionStays) {
        top->transform_.SetPosition(original.transform_.Position());
        top->transform_.SetRotation(original.transform_.Rotation());
    }
    top->RefreshHierarchy(parent == nullptr || parent->activeInHierarchy_);
    return top;
}

} // namespace engine
