#pragma once
// Marker components of the host and the per-frame callback component.

#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace MirelFramework {

// Put on a host's root object; owns the host's routines.
class MirelRoot : public engine::CloneableComponent<MirelRoot> {};

// Names the host that owns the scene object it sits on.
class EnvOwner : public engine::CloneableComponent<EnvOwner> {
public:
    std::string envName;
};

// The registry key of a camera or canvas.
class MirelKey : public engine::CloneableComponent<MirelKey> {
public:
    std::string key;
};

// Calls its callback each frame with the frame's delta time.
class DummyBehaviour : public engine::CloneableComponent<DummyBehaviour> {
public:
    void Init(std::function<void(float)> callback) { callback_ = std::move(callback); }

protected:
    void Update() override;

private:
    std::function<void(float)> callback_;
};

} // namespace MirelFramework
