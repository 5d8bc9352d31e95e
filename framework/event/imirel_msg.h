#pragma once
// Marker of event-bus messages. Every message is poolable; its OnRelease resets it.

#include "framework/pool/iref.h"

namespace MirelFramework {

class IMirelMsg : public IRef {};

} // namespace MirelFramework
