/*
 * Keeps one list node per target with that target's running states, plus a hash map from object id
 * to node. AddAction fills a node, DoUpdate steps its states, and finished ones leave through
 * RemoveAction and RemoveActionAtIndex. A step may call back into the scheduler, so currentTarget
 * and the salvaged flags make the removal methods postpone deleting the node being walked.
 */
#include "presentation/action/mirel_action_manager.h"

#include <algorithm>

#include "presentation/action/iaction_manager_holder.h"
#include "presentation/action/zt_action.h"

namespace MirelFramework {

// Reserved once and reused by DoUpdate, so snapshots of up to 128 keys need no allocation.
std::vector<engine::ObjectId> MirelActionManager::tmpKeysArray = [] {
    std::vector<engine::ObjectId> keys;
    keys.reserve(128);
    return keys;
}();

MirelActionManager::MirelActionManager(int catalog) : _catalog(catalog) {}

MirelActionManager::~MirelActionManager() {
    Detach();
}

void MirelActionManager::Attach(IActionManagerHolder* holder) {
    Detach();
    _holder = holder;
    if (_holder != nullptr) {
        _holder->OnAttach(this);
    }
}

void MirelActionManager::Detach() {
    if (_holder == nullptr) {
        return;
    }
    IActionManagerHolder* holder = _holder;
    // Cleared before the callback, so a nested Detach from OnDetach finds no holder and returns.
    _holder = nullptr;
    holder->OnDetach(this);
}

MirelActionManager::HashElement* MirelActionManager::Find(engine::ObjectId key) const {
    auto it = targets.find(key);
    // List nodes keep their address while others come and go, so this pointer holds until the
    // element itself is deleted.
    return it == targets.end() ? nullptr : &*it->second;
}

std::shared_ptr<ZtKit::Actions::ZtActionState>
MirelActionManager::AddAction(const std::shared_ptr<ZtKit::Actions::ZtAction>& action,
                              engine::SceneObject* target, bool paused) {
    if (!action || target == nullptr) {
        return nullptr;
    }
    HashElement* element = Find(target->Id());
    if (element == nullptr) {
        elements_.emplace_back();
        auto it = std::prev(elements_.end());
        it->Target = target;
        it->Key = target->Id();
        it->Paused = paused;
        targets.emplace(it->Key, it);
        element = &*it;
    }
    ActionAllocWithHashElement(*element);
    std::shared_ptr<ZtKit::Actions::ZtActionState> state = action->StartAction(target);
    if (state) {
        element->ActionStates.push_back(state);
    }
    return state;
}

void MirelActionManager::ActionAllocWithHashElement(HashElement& element) {
    if (element.ActionStates.capacity() == 0) {
        element.ActionStates.reserve(4);
    }
}

void MirelActionManager::DoUpdate(float dt) {
    if (targets.empty()) {
        return;
    }
    // Steps may add or delete targets, so the walk goes by copied keys and looks each one up
    // again. A target whose key is not in the snapshot waits for the next frame.
    const std::size_t count = targets.size();
    tmpKeysArray.clear();
    for (const HashElement& element : elements_) {
        tmpKeysArray.push_back(element.Key);
    }
    for (std::size_t index = 0; index < count; ++index) {
        HashElement* element = Find(tmpKeysArray[index]);
        if (element == nullptr) {
            continue; // removed by an earlier step of this frame
        }
        currentTarget = element;
        currentTargetSalvaged = false;
        if (!element->Paused) {
            for (element->ActionIndex = 0;
                 element->ActionIndex < static_cast<int>(element->ActionStates.size());
                 ++element->ActionIndex) {
                element->CurrentActionState =
                    element->ActionStates[static_cast<std::size_t>(element->ActionIndex)];
                // This local copy keeps the state alive after CurrentActionState is reset and the
                // list entry is erased.
                const std::shared_ptr<ZtKit::Actions::ZtActionState> state = element->CurrentActionState;
                if (state) {
                    element->CurrentActionSalvaged = false;
                    state->Step(dt);
                    if (!element->CurrentActionSalvaged && state->IsDone()) {
                        state->Stop();
                        // Cleared first, so RemoveActionAtIndex does not flag this finished state
                        // as removed during its own step.
                        element->CurrentActionState = nullptr;
                        RemoveAction(state);
                    }
                }
                element->CurrentActionState = nullptr;
            }
        }
        // Paused elements reach this check too: one that RunAction made for a destroyed target is
        // dropped here without ever being stepped.
        const bool destroyed = !element->Target;
        // The list is tested as well as the flag, because a step may empty it and then add a new
        // action, which must survive.
        if (currentTargetSalvaged && element->ActionStates.empty()) {
            DeleteHashElement(*element);
        } else if (destroyed) {
            DeleteHashElement(*element);
        }
    }
    currentTarget = nullptr;
}

void MirelActionManager::RemoveAction(const std::shared_ptr<ZtKit::Actions::ZtActionState>& state) {
    if (!state) {
        return;
    }
    // Stop has already cleared Target when DoUpdate calls this, so the lookup uses the original
    // target. If that was destroyed, DoUpdate drops the whole element instead.
    const engine::SceneObject* target = state->OriginalTarget();
    if (target == nullptr) {
        return;
    }
    HashElement* element = Find(target->Id());
    if (element == nullptr) {
        return;
    }
    auto it = std::find(element->ActionStates.begin(), element->ActionStates.end(), state);
    if (it != element->ActionStates.end()) {
        RemoveActionAtIndex(static_cast<int>(it - element->ActionStates.begin()), *element);
    }
}

void MirelActionManager::RemoveActionAtIndex(int index, HashElement& element) {
    const auto position = element.ActionStates.begin() + index;
    if (*position == element.CurrentActionState) {
        element.CurrentActionSalvaged = true;
    }
    element.ActionStates.erase(position);
    // Erasing at or before the walk's position shifts later entries down by one. While entry 2 is
    // stepped, erasing entry 0 or 2 sets the index to 1, and the loop's increment lands on 2,
    // where the next unstepped state now sits.
    if (element.ActionIndex >= index) {
        --element.ActionIndex;
    }
    if (!element.ActionStates.empty()) {
        return;
    }
    if (currentTarget == &element) {
        currentTargetSalvaged = true;
    } else {
        DeleteHashElement(element);
    }
}

void MirelActionManager::RemoveAllActionsFromTarget(engine::SceneObject* target) {
    // A destroyed target's element is left for DoUpdate to drop after its walk.
    if (target == nullptr || target->IsDestroyed()) {
        return;
    }
    HashElement* element = Find(target->Id());
    if (element == nullptr) {
        return;
    }
    if (element->CurrentActionState &&
        std::find(element->ActionStates.begin(), element->ActionStates.end(), element->CurrentActionState) !=
            element->ActionStates.end()) {
        element->CurrentActionSalvaged = true;
    }
    element->ActionStates.clear();
    if (currentTarget == element) {
        currentTargetSalvaged = true;
    } else {
        DeleteHashElement(*element);
    }
}

void MirelActionManager::DeleteHashElement(HashElement& element) {
    auto it = targets.find(element.Key);
    if (it == targets.end() || &*it->second != &element) {
        return; // already deleted
    }
    element.ActionStates.clear();
    element.Target.Reset();
    // Copied out because the map entry holding it goes first. The list erase comes last, since it
    // frees element.
    auto node = it->second;
    targets.erase(it);
    if (currentTarget == &element) {
        currentTarget = nullptr;
    }
    elements_.erase(node);
}

std::size_t MirelActionManager::ActionCount(const engine::SceneObject* target) const {
    if (target == nullptr) {
        return 0;
    }
    const HashElement* element = Find(target->Id());
    return element == nullptr ? 0 : element->ActionStates.size();
}

} // namespace MirelFramework
