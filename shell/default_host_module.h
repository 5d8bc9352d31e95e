#pragma once
// Code that works with or without an application context (the load states, localization, the
// load settings) falls back to the default host's modules when there is no context.

#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"

namespace NibGame {

// The default host's module of type T, or null without a default host or such a module.
template <class T> T* DefaultHostModule() {
    MirelFramework::MirelEnv* env = MirelFramework::MirelEnvs::defaultEnv;
    return env != nullptr ? env->GetModule<T>() : nullptr;
}

} // namespace NibGame
