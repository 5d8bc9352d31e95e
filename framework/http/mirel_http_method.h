#pragma once
// The verbs of the HTTP module.

#include "platform/engine/enum_names.h"

namespace MirelFramework {

// HTTP verb of a request; the member's name is the verb sent.
enum class MirelHttpMethod { GET = 0, POST = 1, PUT = 2 };
NIB_ENUM_NAMES(MirelHttpMethod, GET, POST, PUT)

} // namespace MirelFramework
