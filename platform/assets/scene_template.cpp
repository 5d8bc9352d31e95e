/*
 * Turns JSON text into a tree of scene objects parented under one shared inactive holder.
 * BuildTemplate parses the text and creates the root, then Fill applies each node's settings,
 * attaches its components and recurses into its children. Component values go through a
 * process-wide table of field readers keyed by runtime type, so a reader has to be added before a
 * template that uses its type is built. Malformed structure throws engine::FormatError, while an
 * unknown component type only logs a warning and is left out.
 */
#include "platform/assets/scene_template.h"

#include <unordered_map>

#include "platform/assets/ui_template_components.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/ref.h"

namespace assets {
namespace {

using Json = nlohmann::ordered_json;

// The root is depth 0, so a node 64 levels below it is still accepted and one at 65 throws. This
// bounds the recursion in Fill.
constexpr int kMaxDepth = 64;

// A function-local static is constructed on first use, so readers can be added even during static
// initialisation of another source file.
std::unordered_map<std::type_index, FieldReader>& Readers() {
    static std::unordered_map<std::type_index, FieldReader> readers;
    return readers;
}

engine::Ref<engine::SceneObject>& HolderRef() {
    static engine::Ref<engine::SceneObject> holder;
    return holder;
}

[[noreturn]] void Fail(const std::string& what) {
    throw engine::FormatError("scene template: " + what);
}

// Only a missing key gives the fallback. A key that is present must hold exactly three numbers:
// [1, 2.5, 0] passes, while [1, 2] or null throws.
glm::vec3 Vector(const Json& node, const char* key, glm::vec3 fallback) {
    const auto it = node.find(key);
    if (it == node.end()) {
        return fallback;
    }
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Fail(std::string("\"") + key + "\" is not a list of three numbers");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void AddComponent(engine::SceneObject& obj, const Json& entry) {
    // The contains test must come before the indexing, because operator[] on a const JSON object
    // requires the key to exist.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        Fail("a component has no \"type\"");
    }
    const std::string& typeName = entry["type"].get_ref<const std::string&>();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeName);
    if (info == nullptr || !info->Implements<engine::Component>()) {
        engine::Log::Warning("scene template: component type " + typeName + " of '" + obj.Name() +
                             "' is not registered; left out");
        return;
    }
    std::shared_ptr<engine::Component> component = info->CreateAs<engine::Component>();
    if (!component) {
        engine::Log::Warning("scene template: component type " + typeName + " cannot be created; left out");
        return;
    }
    // Fields are read before the component is attached, so a reader that throws leaves nothing
    // attached to obj.
    if (const auto fields = entry.find("fields"); fields != entry.end()) {
        if (const FieldReader* reader = TemplateFields::Find(info->Type())) {
            (*reader)(*component, *fields);
        } else {
            engine::Log::Warning("scene template: component type " + typeName + " has no field table");
        }
    }
    obj.AttachComponent(std::move(component));
}

void Fill(engine::SceneObject& obj, const Json& node, int depth) {
    if (depth > kMaxDepth) {
        Fail("nested too deep");
    }
    // A wrongly typed active, tag or layer is ignored and keeps the object's current value, unlike
    // the vectors and lists below, which throw. A layer written as 3.0 is not an integer and is
    // skipped too.
    if (const auto active = node.find("active"); active != node.end() && active->is_boolean()) {
        obj.SetActive(active->get<bool>());
    }
    if (const auto tag = node.find("tag"); tag != node.end() && tag->is_string()) {
        obj.SetTag(tag->get<std::string>());
    }
    if (const auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer()) {
        obj.SetLayer(layer->get<int>());
    }
    auto& transform = obj.GetTransform();
    transform.SetLocalPosition(Vector(node, "position", glm::vec3(0.0f)));
    transform.SetLocalEulerAngles(Vector(node, "euler", glm::vec3(0.0f)));
    transform.SetLocalScale(Vector(node, "scale", glm::vec3(1.0f)));
    if (const auto components = node.find("components"); components != node.end()) {
        if (!components->is_array()) {
            Fail("\"components\" is not a list");
        }
        for (const auto& entry : *components) {
            AddComponent(obj, entry);
        }
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Fail("\"children\" is not a list");
        }
        for (const auto& child : *children) {
            if (!child.is_object()) {
                Fail("a child is not an object");
            }
            const auto name = child.find("name");
            auto made = engine::SceneObject::Create(
                name != child.end() && name->is_string() ? name->get<std::string>() : "GameObject", &obj);
            Fill(*made, child, depth + 1);
        }
    }
}

} // namespace

// Adding a type again replaces its earlier reader.
void TemplateFields::Add(std::type_index type, FieldReader reader) {
    Readers()[type] = std::move(reader);
}

// The pointer stays valid when more types are added, since unordered_map never moves its elements
// on a rehash.
const FieldReader* TemplateFields::Find(std::type_index type) {
    const auto it = Readers().find(type);
    return it == Readers().end() ? nullptr : &it->second;
}

engine::SceneObject& TemplateHolder() {
    auto& holder = HolderRef();
    if (!holder) {
        auto made = engine::SceneObject::Create("[AssetTemplates]");
        made->SetActive(false);
        engine::Player::Get().DontDestroyOnLoad(*made);
        holder = made;
    }
    return *holder;
}

std::shared_ptr<engine::SceneObject> BuildTemplate(std::string_view text) {
    // The static's initialiser runs the registration once, on the first call and before any
    // component is filled.
    static const bool uiTypes = (RegisterUiTemplateComponents(), true);
    (void)uiTypes;
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        Fail("not a JSON object");
    }
    const auto name = json->find("name");
    if (name == json->end() || !name->is_string()) {
        Fail("missing \"name\"");
    }
    auto obj = engine::SceneObject::Create(name->get<std::string>(), &TemplateHolder());
    try {
        Fill(*obj, *json, 0);
    } catch (...) {
        // The root is already parented to the holder, so a failed build has to destroy it
        // explicitly before the error goes on to the caller.
        engine::DestroyImmediate(obj.get());
        throw;
    }
    return obj;
}

} // namespace assets
