#pragma once
// Things that carry a colour: UI graphics, canvas groups, sprite renderers and materials.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine::ui {

// Fades and blocks a whole UI subtree at once.
class CanvasGroup : public CloneableComponent<CanvasGroup> {
public:
    // Multiplies the alpha of every graphic below.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A drawn UI element (image, text) with its tint.
class Graphic : public CloneableComponent<Graphic> {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
NIB_RECORD(Graphic, color) // a template may set the tint

// Shader settings of a renderer; only colour properties are modelled.
class Material : public Object {
public:
    explicit Material(std::string name = "Material") : Object(std::move(name)) {}

    bool HasProperty(const std::string& name) const { return colors_.count(name) != 0; }
    // The colour property, or transparent black when the material has none of that name.
    Color GetColor(const std::string& name) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? Color{} : it->second;
    }
    void SetColor(const std::string& name, Color color) { colors_[name] = color; }

private:
    std::map<std::string, Color> colors_;
};

// Base of components that draw a mesh or sprite with a material.
class Renderer : public CloneableComponent<Renderer> {
public:
    // The renderer's material; null when it has none. Copies share it.
    std::shared_ptr<Material> material;
};

// Draws a mesh with its material.
class MeshRenderer : public CloneableComponent<MeshRenderer, Renderer> {};

// Draws a sprite tinted by its colour.
class SpriteRenderer : public CloneableComponent<SpriteRenderer, Renderer> {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine::ui
