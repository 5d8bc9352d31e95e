/*
 * Sets one layer on a whole object subtree by recursing through Children().
 */
#include "shell/script/fextension.h"

namespace NibGame {

void FExtension::SetLayer(engine::SceneObject& target, int layer) {
    target.SetLayer(layer);
    for (const auto& child : target.Children()) {
        SetLayer(*child, layer);
    }
}

} // namespace NibGame
