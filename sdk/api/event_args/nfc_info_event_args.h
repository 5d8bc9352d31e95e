/*
 * Carries the outcome of an NFC read as two numbers, which start at 0, and three texts, which
 * start empty.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of an NFC read.
struct NfcInfoEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Data;
    std::string Message;
    std::int32_t Varify = 0;
    std::string NfcUid;
};
NIB_RECORD(NfcInfoEventArgs, States, Data, Message, Varify, NfcUid)

} // namespace WySdk::Api
