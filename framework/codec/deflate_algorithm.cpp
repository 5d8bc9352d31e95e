/*
 * Adapts the shared raw deflate routines to the two compression methods, one of which puts two
 * header bytes in front.
 */
#include "framework/codec/deflate_algorithm.h"

#include "framework/codec/compress_util.h"
#include "framework/codec/zlib_stream.h"
#include "platform/engine/errors.h"

namespace MirelFramework {

ByteArray DelfateAlgorithm::Encode(ByteSpan source) const {
    ByteArray out;
    zlib_stream::DeflateRaw(source, out);
    return out;
}

ByteArray DelfateAlgorithm::Decode(ByteSpan source) const {
    return zlib_stream::InflateRaw(source, CompressUtil::InflateLimit());
}

ByteArray DeflateRfc1950Algorithm::Encode(ByteSpan source) const {
    // DeflateRaw appends to what out already holds, so the header has to be there first.
    ByteArray out{0x78, 0x9C};
    zlib_stream::DeflateRaw(source, out);
    return out;
}

ByteArray DeflateRfc1950Algorithm::Decode(ByteSpan source) const {
    // subspan(2) on a shorter span would be undefined behaviour.
    if (source.size() < 2) {
        throw engine::ArgumentError("DeflateRfc1950 data needs its two header bytes");
    }
    return zlib_stream::InflateRaw(source.subspan(2), CompressUtil::InflateLimit());
}

} // namespace MirelFramework
