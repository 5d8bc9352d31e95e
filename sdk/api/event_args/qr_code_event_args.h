#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a QR code scan.
struct QrCodeEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string CodeInfo;
};
NIB_RECORD(QrCodeEventArgs, States, CodeInfo)

} // namespace WySdk::Api
