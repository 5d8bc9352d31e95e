#pragma once
// The two deflate algorithms of CompressUtil: raw, and raw behind the header bytes 0x78 0x9C.

#include "framework/codec/icompress_algorithm.h"

namespace MirelFramework {

// Raw deflate (RFC 1951: no header, no trailer). The class name is spelled as the scripts know it.
class DelfateAlgorithm : public ICompressAlgorithm {
public:
    CompressMethod Key() const override { return CompressMethod::Deflate; }
    ByteArray Encode(ByteSpan source) const override;
    ByteArray Decode(ByteSpan source) const override;
};

// The two bytes 0x78 0x9C followed by a raw deflate stream, with no Adler-32 checksum after it.
class DeflateRfc1950Algorithm : public ICompressAlgorithm {
public:
    CompressMethod Key() const override { return CompressMethod::DeflateRfc1950; }
    ByteArray Encode(ByteSpan source) const override;
    // Skips the first two bytes unseen and inflates the rest; throws engine::ArgumentError for fewer
    // than two bytes, engine::IoError for corrupt data.
    ByteArray Decode(ByteSpan source) const override;
};

} // namespace MirelFramework
