#pragma once
// The named-curve module's interface.

#include <string>

#include "framework/host/imirel_module.h"

namespace MirelFramework {

class AnimCurveManager;

// Loads a curve object template from a path and hands out its manager.
class IMirelCurve : public virtual IMirelModule {
public:
    // Sets the asset path of the curve object template (read when the module loads).
    virtual void SetPath(std::string path) = 0;
    // The manager of the loaded template, or null.
    virtual AnimCurveManager* GetMgr() const = 0;
};

} // namespace MirelFramework
