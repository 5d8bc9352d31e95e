#pragma once
// CompressUtil: compression by method, from the fixed table of the program's compression
// algorithms. Any thread may use it.

#include <cstddef>

#include "framework/codec/bytes.h"
#include "framework/codec/compress_method.h"

namespace MirelFramework {

class CompressUtil {
public:
    // The default cap on the size of inflated data: 64 MiB.
    static constexpr std::size_t kDefaultInflateLimit = std::size_t{64} << 20;

    // source compressed by method. An unregistered method is reported as an assertion and throws
    // engine::ArgumentError.
    static ByteArray Encode(CompressMethod method, ByteSpan source);
    // source decompressed by method; throws engine::IoError on corrupt data or when the result would
    // exceed InflateLimit(), engine::ArgumentError for an unregistered method.
    static ByteArray Decode(CompressMethod method, ByteSpan source);

    // The most bytes that inflating untrusted data may produce; past it decoding fails.
    static std::size_t InflateLimit();
    static void SetInflateLimit(std::size_t bytes);
};

} // namespace MirelFramework
