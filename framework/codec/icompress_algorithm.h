#pragma once
// The interface of one compression algorithm of CompressUtil's table.

#include "framework/codec/bytes.h"
#include "framework/codec/compress_method.h"

namespace MirelFramework {

// One compression algorithm; CompressUtil lists every implementation in its table.
class ICompressAlgorithm {
public:
    virtual ~ICompressAlgorithm() = default;

    // The method this algorithm implements.
    virtual CompressMethod Key() const = 0;
    // The compressed form of source.
    virtual ByteArray Encode(ByteSpan source) const = 0;
    // The data that Encode compressed; throws engine::IoError on corrupt data or past the inflate limit.
    virtual ByteArray Decode(ByteSpan source) const = 0;
};

} // namespace MirelFramework
