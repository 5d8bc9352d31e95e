/*
 * Carries the outcome of a content audit as plain fields, which start as 0 or empty and are named
 * again, in the same order, for NIB_RECORD.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of a content audit.
struct AuditEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string RiskLevel;
    std::string Message;
    std::string apiRequestId;
};
NIB_RECORD(AuditEventArgs, States, RiskLevel, Message, apiRequestId)

} // namespace WySdk::Api
