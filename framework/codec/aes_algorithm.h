#pragma once
// AES-256-CBC with PKCS#7 padding, keyed from a password and the deployment's AES salt.

#include <array>
#include <cstdint>

#include "framework/codec/icrypto_algorithm.h"

namespace MirelFramework {

// The AES key and IV derived from a password.
struct AesKeyMaterial {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
};

// AES with a password-derived key: the cipher text alone, no IV or salt stored with it.
class AESAlgorithm : public ICryptoAlgorithm {
public:
    CryptoMethod Key() const override { return CryptoMethod::AES; }
    // source encrypted with the key and IV derived from password.
    ByteArray Encrypt(ByteSpan source, ByteSpan password) const override;
    // source decrypted; throws engine::IoError when it does not decrypt to valid padding.
    ByteArray Decrypt(ByteSpan source, ByteSpan password) const override;

    // PBKDF1 with SHA-1 and 100 iterations over password and the deployment's AES salt, extended past
    // one hash by counter-prefixed hashes: the key is block 0 and 12 bytes of block 1, the IV bytes 8
    // to 15 of block 0 and 8 bytes of block 2. Throws engine::InvalidOperationError when the
    // deployment secrets cannot be read.
    static AesKeyMaterial DeriveKey(ByteSpan password);
};

} // namespace MirelFramework
