#pragma once
// The engine's Android player class as the interop sees it: its static field "currentActivity" holds
// the one activity object of the process.

#include <memory>

#include "platform/android/native_class.h"

namespace android {

// The Java class name of the engine's player.
inline constexpr const char* kPlayerClass = "com.nibgame.engine.NibPlayer";
// The class of the activity object it hands out.
inline constexpr const char* kActivityClass = "android.app.Activity";

// A new implementation of the player class (used by the registry's built-ins).
std::shared_ptr<NativeClass> MakePlayerClass();

} // namespace android
