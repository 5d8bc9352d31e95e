#pragma once
// The compression methods of CompressUtil.

#include "platform/engine/enum_names.h"

namespace MirelFramework {

// How CompressUtil compresses: a raw deflate stream, or one behind the two header bytes 0x78 0x9C.
enum class CompressMethod { Deflate = 0, DeflateRfc1950 = 1 };
NIB_ENUM_NAMES(CompressMethod, Deflate, DeflateRfc1950)

} // namespace MirelFramework
