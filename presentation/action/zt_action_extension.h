#pragma once
// ZtActionExtension: the entry points of the action library (run and stop actions on a target)
// and its opacity helpers.

#include <memory>

namespace engine {
class SceneObject;
}

namespace MirelFramework {
class MirelActionManager;
}

namespace ZtKit::Actions {

class ZtAction;
class ZtActionState;

// Static entry points of the action library.
class ZtActionExtension {
public:
    // Starts action on target with the scheduler of catalog; the new state, or null for a null
    // target or action or a catalog without a scheduler. A destroyed target gets a state that
    // never advances. Writes the catalog into action->Tag.
    static std::shared_ptr<ZtActionState> RunAction(engine::SceneObject* target,
                                                    const std::shared_ptr<ZtAction>& action, int catalog = 0);
    // Removes every action of target from every catalog's scheduler (the states are not stopped).
    static void StopAllActions(engine::SceneObject* target);
    // The scheduler of a catalog, or null.
    static MirelFramework::MirelActionManager* GetManager(int catalog);
    // True when target exists and has not been destroyed.
    static bool IsRunning(const engine::SceneObject* target);

    // The target's opacity: its canvas group's alpha, else its UI graphic's alpha, else its
    // sprite renderer's alpha (exactly a sprite renderer) or its material's "_Color" alpha;
    // 0 without any of these or for a missing target.
    static float GetOpacity(const engine::SceneObject* target);
    // Sets the opacity in the same order of precedence. A canvas group or graphic ends there; a
    // renderer then passes the opacity on to every child, in child order.
    static void SetOpacity(engine::SceneObject* target, float alpha);
};

} // namespace ZtKit::Actions
