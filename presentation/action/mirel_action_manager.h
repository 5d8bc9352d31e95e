#pragma once
// MirelActionManager: one action scheduler. Runs action states frame by frame, grouped by target
// scene object, and removes everything that runs on a target on request.
//
// Each frame step walks a snapshot of the targets (insertion order); within a target its states
// run in the order they were added, and a state added behind the walk's position is stepped in
// the same pass. Removals made while a target is being walked are applied so that no state is
// skipped or stopped twice; a target whose list empties during its own walk is dropped after the
// walk. A destroyed target is dropped with its states (not stopped) after one more step.
// Main thread only; never step two schedulers at the same time (they share the key snapshot).

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace ZtKit::Actions {
class ZtAction;
class ZtActionState;
} // namespace ZtKit::Actions

namespace MirelFramework {

class IActionManagerHolder;

// One scheduler of action states by target.
class MirelActionManager {
public:
    // The actions of one target.
    struct HashElement {
        // Position in ActionStates during a step.
        int ActionIndex = 0;
        std::vector<std::shared_ptr<ZtKit::Actions::ZtActionState>> ActionStates;
        // The state being stepped.
        std::shared_ptr<ZtKit::Actions::ZtActionState> CurrentActionState;
        // The state being stepped was removed during its own step.
        bool CurrentActionSalvaged = false;
        // Set when the element is made; a paused element is never stepped.
        bool Paused = false;
        // The target; cleared when the element is deleted.
        engine::Ref<engine::SceneObject> Target;
        engine::ObjectId Key = 0;
    };

    explicit MirelActionManager(int catalog);
    ~MirelActionManager();
    MirelActionManager(const MirelActionManager&) = delete;
    MirelActionManager& operator=(const MirelActionManager&) = delete;

    int Catalog() const { return _catalog; }
    bool IsAttached() const { return _holder != nullptr; }
    IActionManagerHolder* Holder() const { return _holder; }
    // Detaches from the current holder, then attaches to holder (which is told by OnAttach).
    void Attach(IActionManagerHolder* holder);
    // Tells the holder by OnDetach and forgets it.
    void Detach();

    // Starts action on target and appends the state to the target's list. A new target's
    // element is made with paused; an existing element keeps its pause flag.
    std::shared_ptr<ZtKit::Actions::ZtActionState>
    AddAction(const std::shared_ptr<ZtKit::Actions::ZtAction>& action, engine::SceneObject* target,
              bool paused);
    // One frame step: every state of every unpaused target steps by dt.
    void DoUpdate(float dt);
    // Drops every state of target without stopping them; safe from inside a state's step.
    void RemoveAllActionsFromTarget(engine::SceneObject* target);

    // Number of targets with an element.
    std::size_t TargetCount() const { return targets.size(); }
    // Number of states held for target (0 without an element).
    std::size_t ActionCount(const engine::SceneObject* target) const;

private:
    HashElement* Find(engine::ObjectId key) const;
    void RemoveAction(const std::shared_ptr<ZtKit::Actions::ZtActionState>& state);
    void RemoveActionAtIndex(int index, HashElement& element);
    void DeleteHashElement(HashElement& element);
    void ActionAllocWithHashElement(HashElement& element);

    int _catalog;
    IActionManagerHolder* _holder = nullptr;
    // The per-frame snapshot of target keys, shared by all schedulers.
    static std::vector<engine::ObjectId> tmpKeysArray;
    std::list<HashElement> elements_;
    std::unordered_map<engine::ObjectId, std::list<HashElement>::iterator> targets;
    bool currentTargetSalvaged = false;
    HashElement* currentTarget = nullptr;
};

} // namespace MirelFramework
