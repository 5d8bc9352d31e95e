#pragma once
// One row of the server-environment table that scripts can show.

#include <string>
#include <utility>

#include "shell/config/running_env.h"

namespace NibGame {

// A server environment with its display name and host.
struct EnvConfig {
    EnvConfig() = default;
    EnvConfig(RunningEnv env, std::string name, std::string url)
        : Env(env), Name(std::move(name)), URL(std::move(url)) {}

    // Which environment this row is.
    RunningEnv Env = RunningEnv::QA;
    // Display text.
    std::string Name;
    // Host, optionally ":port", no scheme.
    std::string URL;
};

} // namespace NibGame
