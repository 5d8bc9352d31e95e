#pragma once
// MirelActionManagers: the process-wide registry of action schedulers, one per catalog (0 and 1).
// Made on first use; the catalog-0 scheduler is then attached to the action-manager holder of the
// current application context. Main thread only.

#include <array>
#include <memory>

namespace engine {
class SceneObject;
}

namespace MirelFramework {

class IActionManagerHolder;
class MirelActionManager;

// The schedulers by catalog.
class MirelActionManagers {
public:
    // The registry, made on first use. Without an application context (or holder) catalog 0 is
    // left unattached and an error is logged; AttachDefault attaches it later.
    static MirelActionManagers& Instance();

    // The scheduler of catalog 0 or 1; null for any other catalog.
    MirelActionManager* GetByCatalog(int catalog) const;
    // Removes every action of target from both schedulers, in catalog order.
    void StopAllActions(engine::SceneObject* target);
    // Attaches the catalog-0 scheduler to holder.
    void AttachDefault(IActionManagerHolder* holder);

    ~MirelActionManagers();

private:
    MirelActionManagers();

    std::array<std::unique_ptr<MirelActionManager>, 2> actionManagers;
};

} // namespace MirelFramework
