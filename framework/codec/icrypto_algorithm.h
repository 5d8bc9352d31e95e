#pragma once
// The interface of one cipher of SecurityUtil's table.

#include "framework/codec/bytes.h"
#include "framework/codec/crypto_method.h"

namespace MirelFramework {

// One cipher; SecurityUtil lists every implementation in its table.
class ICryptoAlgorithm {
public:
    virtual ~ICryptoAlgorithm() = default;

    // The method this cipher implements.
    virtual CryptoMethod Key() const = 0;
    // source encrypted with key.
    virtual ByteArray Encrypt(ByteSpan source, ByteSpan key) const = 0;
    // source decrypted with key.
    virtual ByteArray Decrypt(ByteSpan source, ByteSpan key) const = 0;
};

} // namespace MirelFramework
