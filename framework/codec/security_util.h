#pragma once
// SecurityUtil: ciphers by method, through a registry of every cipher of the program (found by the
// type registry's interface scan on first use). The registry is built on the main thread; after that
// the ciphers may run on any thread.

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
