#pragma once
// MirelEnv: a named host of modules. Modules are registered under an interface type, looked up
// by exactly that type, initialised and loaded once, updated once per frame in registration
// order and shut down together.
//
// Owns: its modules (for its own life), the root scene object's routines.
// Each frame: Update(dt) on every module, in registration order.
// Shutdown: every module's Shutdown in registration order, then the lists are cleared, the root
// object is destroyed and the host leaves the registry.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/host/imirel_module.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class MirelRoot;

class MirelEnv {
public:
    // The most recently constructed host; cleared only when that host object goes away.
    static MirelEnv* Instance;

    explicit MirelEnv(std::string name);
    ~MirelEnv();
    MirelEnv(const MirelEnv&) = delete;
    MirelEnv& operator=(const MirelEnv&) = delete;

    // Registers impl under T. When a module is already registered under T, returns that one
    // and ignores impl. Asserts "env is already initialized" after Initialize, and goes on.
    template <class T> std::shared_ptr<T> AddModule(std::shared_ptr<T> impl) {
        static_assert(std::is_base_of_v<IMirelModule, T>, "modules implement IMirelModule");
        engine::Assert(!isInitialized_, "env is already initialized");
        const std::type_index key(typeid(T));
        if (auto it = map_.find(key); it != map_.end()) {
            return std::shared_ptr<T>(it->second.module, static_cast<T*>(it->second.typed));
        }
        std::shared_ptr<IMirelModule> module = impl;
        modules_.push_back(module);
        map_.emplace(key, Entry{module, static_cast<void*>(impl.get())});
        return impl;
    }

    // The module registered under exactly T, or nullptr.
    template <class T> T* GetModule() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.typed);
    }

    void Initialize(engine::SceneObject* root);
    // Frame counter + 1, then Update(deltaTime) on each module in registration order. A module
    // added during the pass is updated from the next pass on.
    void Update(float deltaTime);
    void Shutdown();

    const std::string& EnvName() const { return envName_; }
    bool IsInitialized() const { return isInitialized_; }
    std::int64_t Frame() const { return frame_; }
    // The root object; asserts "env is not initialized" before Initialize (then null).
    engine::SceneObject* Root() const;
    // The root's MirelRoot component; same assertion as Root.
    MirelRoot* Behaviour() const;
    // Modules in registration order.
    const std::vector<std::shared_ptr<IMirelModule>>& Modules() const { return modules_; }

private:
    struct Entry {
        std::shared_ptr<IMirelModule> module;
        void* typed; // the module as the registered type
    };

    std::string envName_;
    std::vector<std::shared_ptr<IMirelModule>> modules_;
    std::unordered_map<std::type_index, Entry> map_;
    std::int64_t frame_ = 0;
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<MirelRoot> behaviour_;
    engine::RoutineHandle startupCheck_;
    bool isInitialized_ = false;
};

} // namespace MirelFramework
