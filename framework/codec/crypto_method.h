#pragma once
// The cipher methods of SecurityUtil.

#include "platform/engine/enum_names.h"

namespace MirelFramework {

// How SecurityUtil encrypts: repeating-key XOR, or AES-256-CBC with a password-derived key.
enum class CryptoMethod { XOR = 0, AES = 1 };
NIB_ENUM_NAMES(CryptoMethod, XOR, AES)

} // namespace MirelFramework
