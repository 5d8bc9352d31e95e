/*
 * Defines the process-wide threshold, initially Debug, which lets all severities through.
 */
#include "framework/log/flog.h"

FLog::LogLevel FLog::Level = FLog::LogLevel::Debug;
