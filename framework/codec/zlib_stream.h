#pragma once
// Raw deflate and inflate over zlib, with one reused zlib context per thread.

#include <cstddef>

#include "framework/codec/bytes.h"

namespace MirelFramework::zlib_stream {

// Appends the raw deflate stream (RFC 1951: no header, no trailer) of source to out.
void DeflateRaw(ByteSpan source, ByteArray& out);

// The data of the raw deflate stream source. Throws engine::IoError when the stream is corrupt or
// truncated, or when it would inflate to more than limit bytes. Bytes after the stream's end are ignored.
ByteArray InflateRaw(ByteSpan source, std::size_t limit);

} // namespace MirelFramework::zlib_stream
