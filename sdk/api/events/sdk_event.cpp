#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api::sdk_event_detail {

engine::DelegateKey NextKey() {
    static std::atomic<std::uintptr_t> serial{0};
    static const char owner = 0; // marks keys of this counter
    return {&owner, serial.fetch_add(1, std::memory_order_relaxed) + 1};
}

} // namespace WySdk::Api::sdk_event_detail
