#pragma once
// The resource module's small enumerations and its completion callback type.

#include <functional>
#include <string_view>

#include "platform/engine/enum_names.h"

namespace MirelFramework {

// How the resource module reaches assets; it always runs in HostPlay.
enum class ResMode { Simulate = 0, HostPlay = 1 };

// Where a handle's load stands.
enum class AssetLoadStatus { None = 0, Loading = 1, Loaded = 2, Failed = 3 };
NIB_ENUM_NAMES(AssetLoadStatus, None, Loading, Loaded, Failed)

// What a handle loads: the main asset, or (Sub and Scene alike) all sub-assets of the entry.
enum class AssetLoadType { Main = 0, Sub = 1, Scene = 2 };

// Called when a load ends, successfully or not.
using OnAssetLoadCompleteDelegate = std::function<void()>;

} // namespace MirelFramework
