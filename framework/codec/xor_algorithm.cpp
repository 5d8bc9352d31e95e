/*
 * XORs bytes with a repeating key, either in place or on a copy that leaves the source untouched.
 */
#include "framework/codec/xor_algorithm.h"

#include "platform/engine/errors.h"

namespace MirelFramework {

void XORAlgorithm::ApplyInPlace(std::span<std::uint8_t> data, ByteSpan key) {
    if (key.empty()) {
        throw engine::ArgumentError("the XOR key needs at least one byte");
    }
    std::size_t k = 0;
    for (std::uint8_t& byte : data) {
        byte ^= key[k];
        // With a 3-byte key, data bytes 0 to 4 use key bytes 0, 1, 2, 0, 1.
        if (++k == key.size()) {
            k = 0;
        }
    }
}

ByteArray XORAlgorithm::Apply(ByteSpan source, ByteSpan key) {
    ByteArray out(source.begin(), source.end());
    ApplyInPlace(out, key);
    return out;
}

} // namespace MirelFramework
