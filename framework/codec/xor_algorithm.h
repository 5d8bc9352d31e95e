#pragma once
// Repeating-key XOR: byte i of the result is source[i] XOR key[i modulo key length].

#include "framework/codec/icrypto_algorithm.h"

namespace MirelFramework {

// Repeating-key XOR; encryption and decryption are the same operation.
class XORAlgorithm : public ICryptoAlgorithm {
public:
    CryptoMethod Key() const override { return CryptoMethod::XOR; }
    // Throws engine::ArgumentError for an empty key.
    ByteArray Encrypt(ByteSpan source, ByteSpan key) const override { return Apply(source, key); }
    // Throws engine::ArgumentError for an empty key.
    ByteArray Decrypt(ByteSpan source, ByteSpan key) const override { return Apply(source, key); }

    // XORs data in place with the repeating key; throws engine::ArgumentError for an empty key.
    static void ApplyInPlace(std::span<std::uint8_t> data, ByteSpan key);
    static ByteArray Apply(ByteSpan source, ByteSpan key);
};

} // namespace MirelFramework
