// Script access to the engine objects that the framework's and the shell's bound members take. Every
// bound class derived from engine::Object has engine.Object as a base, named or not.

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/ui/rect_transform.h"

NIB_SCRIPT_BINDINGS(RegisterEngineBindings) {
    script::Class<engine::Object>("engine.Object");
    script::Class<engine::SceneObject>("engine.SceneObject")
        .StaticMethod("Create",
                      [](const std::string& name, engine::SceneObject* parent) {
                          return engine::SceneObject::Create(name, parent);
                      })
        .Property("Name", [](engine::SceneObject& o) { return o.Name(); })
        .Property("Layer", &engine::SceneObject::Layer, &engine::SceneObject::SetLayer)
        .Property("IsDestroyed", [](engine::SceneObject& o) { return o.IsDestroyed(); })
        .Property("Parent", [](engine::SceneObject& o) { return o.Parent(); })
        .Property("ChildCount", [](engine::SceneObject& o) { return static_cast<int>(o.ChildCount()); })
        .Method("Child",
                [](engine::SceneObject& o, int index) { return o.Child(static_cast<std::size_t>(index)); });
    script::Class<engine::ui::RectTransform>("engine.ui.RectTransform");
}
