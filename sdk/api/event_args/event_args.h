#pragma once

namespace WySdk::Api {

// Common empty base of the SDK's event-argument classes.
struct EventArgs {};

} // namespace WySdk::Api
