/*
 * Keeps one process-wide map from name to host, plus a separate pointer to the default host. Both
 * hold raw pointers and own nothing, so a host has to be dropped with Forget before it dies.
 */
#include "framework/host/mirel_envs.h"

#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "platform/engine/errors.h"

namespace MirelFramework {

MirelEnv* MirelEnvs::defaultEnv = nullptr;

// Built on first use, so a host that registers during static initialisation still finds a
// constructed map.
std::unordered_map<std::string, MirelEnv*>& MirelEnvs::Cache() {
    static std::unordered_map<std::string, MirelEnv*> cache;
    return cache;
}

MirelEnv* MirelEnvs::Get(std::string_view name) {
    auto& cache = Cache();
    auto it = cache.find(std::string(name));
    return it == cache.end() ? nullptr : it->second;
}

void MirelEnvs::Register(MirelEnv* env) {
    const std::string& name = env->EnvName();
    auto& cache = Cache();
    const bool taken = cache.count(name) != 0;
    engine::Assert(!taken, "[MirelEnvs] Env with name " + name + " already added");
    if (name == kDefaultName) {
        FLog::I("[MirelEnvs] default env registered");
        defaultEnv = env;
    }
    if (taken) {
        throw engine::ArgumentError("An item with the same key has already been added. Key: " + name);
    }
    cache.emplace(name, env);
}

void MirelEnvs::UnRegister(MirelEnv* env) {
    auto& cache = Cache();
    auto it = cache.find(env->EnvName());
    // Another host may hold this name, so the entry is erased only when it points at env itself.
    if (it != cache.end() && it->second == env) {
        cache.erase(it);
    }
}

// Matches by address and never reads env, so it also works late in a host's destruction.
void MirelEnvs::Forget(const MirelEnv* env) {
    std::erase_if(Cache(), [env](const auto& entry) { return entry.second == env; });
    if (defaultEnv == env) {
        defaultEnv = nullptr;
    }
}

} // namespace MirelFramework
