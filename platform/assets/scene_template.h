#pragma once
// Scene-object templates described by content in JSON, built through the type registry:
//
//   {"name": "Panel", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"type": "TitleLabel", "fields": {"text": "Hello", "size": 24}}],
//    "children": [{"name": "Icon"}]}
//
// Every member but "name" is optional. A component type is found by its registered name: the engine's
// UI types are registered by the builder itself (ui_template_components.h), any other type must
// have been registered with RegisterTemplateComponent, which adds it to engine::TypeRegistry (as an
// engine::Component with a factory) and records how its "fields" are read: through the type's
// NIB_RECORD field table (record.h), leniently, by field name. A type without a field table takes
// no fields. Components should be cloneable (engine::CloneableComponent) so instances copy them.
//
// Templates live under one hidden, inactive holder object kept across scene loads, so their
// components never wake; engine::Instantiate makes live copies.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/record.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"

namespace assets {

// How the field values of one component type are set from a template's "fields" object.
using FieldReader = std::function<void(engine::Component&, const nlohmann::ordered_json&)>;

// The field readers of template component types. Registrations live for the process (like the type
// registry's); there is nothing to reset between tests.
class TemplateFields {
public:
    static void Add(std::type_index type, FieldReader reader);
    // The reader of a type, or null when it has none.
    static const FieldReader* Find(std::type_index type);
};

// Makes T usable in templates under name (see the top of this header).
template <class T> void RegisterTemplateComponent(std::string name) {
    engine::TypeRegistry::Register<T, engine::Component>(std::move(name));
    if constexpr (engine::record_detail::Record<T>) {
        TemplateFields::Add(typeid(T),
                            [](engine::Component& component, const nlohmann::ordered_json& fields) {
                                engine::FromJsonValue(fields, static_cast<T&>(component));
                            });
    }
}

// The hidden holder of templates (made again when a player reset destroyed it).
engine::SceneObject& TemplateHolder();

// Builds a template from its JSON text under the holder. Throws engine::FormatError when the text
// is not a template; an unknown component type is left out with a warning.
std::shared_ptr<engine::SceneObject> BuildTemplate(std::string_view text);

} // namespace assets
