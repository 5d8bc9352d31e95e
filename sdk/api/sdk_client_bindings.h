#pragma once
// Script access to the SDK facade and the SDK types the scripts read and fill.

namespace WySdk::Api {

// Empty; the application context calls it so the linker keeps the facade's bindings.
void LinkSdkBindings();

} // namespace WySdk::Api
