#pragma once
// SecurityUtil: ciphers by method, from the fixed table of the program's ciphers. Any thread may
// use it.

#include "framework/codec/bytes.h"
#include "framework/codec/crypto_method.h"

namespace MirelFramework {

class SecurityUtil {
public:
    // source encrypted by method with key. An unregistered method is reported as an assertion and
    // throws engine::ArgumentError; the ciphers' own errors pass through.
    static ByteArray Encrypt(CryptoMethod method, ByteSpan source, ByteSpan key);
    // source decrypted by method with key; errors as for Encrypt.
    static ByteArray Decrypt(CryptoMethod method, ByteSpan source, ByteSpan key);
};

} // namespace MirelFramework
