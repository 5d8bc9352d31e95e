#pragma once
// ByteProcessor: the byte encoding of locally stored data. No state; any thread once the
// deployment secrets are loaded.

#include "framework/codec/bytes.h"

namespace MirelFramework {

// Encodes data as 0x78 0x9C followed by the raw deflate stream of (data XOR the local-data key).
class ByteProcessor {
public:
    // The encoded form of data. Throws engine::InvalidOperationError when the deployment secrets
    // cannot be read.
    ByteArray BeforeSerialize(ByteSpan data) const;
    // Data shorter than two bytes or not starting 0x78 0x9C comes back unchanged; the rest is
    // inflated and XORed with the key. Throws engine::IoError on corrupt data or past
    // CompressUtil::InflateLimit(), engine::InvalidOperationError when the secrets cannot be read.
    ByteArray AfterDeserialize(ByteSpan data) const;
};

} // namespace MirelFramework
