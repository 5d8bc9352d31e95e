#include "framework/codec/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "platform/engine/errors.h"

namespace MirelFramework::zlib_stream {
namespace {

// Window bits for a raw stream: negative means no zlib header or Adler-32 trailer.
constexpr int kRawWindowBits = -15;
// zlib counts in unsigned int; larger buffers are handed over in pieces of this size.
constexpr std::size_t kMaxPiece = UINT_MAX;

// A deflate context made once per thread and reset before each use.
class Deflater {
public:
    Deflater() {
        std::memset(&stream_, 0, sizeof(stream_));
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream& Fresh() {
        deflateReset(&stream_);
        return stream_;
    }

private:
    z_stream stream_;
};

// An inflate context made once per thread and reset before each use.
class Inflater {
public:
    Inflater() {
        std::memset(&stream_, 0, sizeof(stream_));
        if (inflateInit2(&stream_, kRawWindowBits) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& Fresh() {
        inflateReset(&stream_);
        // A call that failed may have left input behind; it must not be read again.
        stream_.next_in = nullptr;
        stream_.avail_in = 0;
        return stream_;
    }

private:
    z_stream stream_;
};

uInt Piece(std::size_t size) {
    return static_cast<uInt>(std::min(size, kMaxPiece));
}

} // namespace

void DeflateRaw(ByteSpan source, ByteArray& out) {
    thread_local Deflater deflater;
    z_stream& z = deflater.Fresh();
    const std::size_t start = out.size();
    out.resize(start + deflateBound(&z, static_cast<uLong>(source.size())));
    std::size_t produced = start;
    std::size_t consumed = 0;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const uInt pieceIn = Piece(source.size() - consumed);
        z.next_in = const_cast<Bytef*>(source.data() + consumed);
        z.avail_in = pieceIn;
        flush = consumed + pieceIn == source.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (produced == out.size()) {
                out.resize(out.size() * 2 + 64);
            }
            const uInt room = Piece(out.size() - produced);
            z.next_out = out.data() + produced;
            z.avail_out = room;
            deflate(&z, flush); // cannot fail on a valid stream with room to write
            produced += room - z.avail_out;
        } while (z.avail_out == 0);
        consumed += pieceIn;
    }
    out.resize(produced);
}

ByteArray InflateRaw(ByteSpan source, std::size_t limit) {
    thread_local Inflater inflater;
    z_stream& z = inflater.Fresh();
    // One byte past the limit is room enough to see that the data would exceed it.
    const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
    ByteArray out(std::min(cap, std::max<std::size_t>(source.size() * 4, 256)));
    std::size_t produced = 0;
    std::size_t consumed = 0;
    while (true) {
        if (produced == out.size()) {
            if (out.size() >= cap) {
                break;
            }
            out.resize(std::min(cap, out.size() * 2));
        }
        if (z.avail_in == 0 && consumed < source.size()) {
            const uInt pieceIn = Piece(source.size() - consumed);
            z.next_in = const_cast<Bytef*>(source.data() + consumed);
            z.avail_in = pieceIn;
            consumed += pieceIn;
        }
        const uInt room = Piece(out.size() - produced);
        z.next_out = out.data() + produced;
        z.avail_out = room;
        const int rc = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        if (rc == Z_STREAM_END) {
            break;
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && consumed == source.size()) {
            throw engine::IoError("corrupt deflate data: the stream ends before its last block");
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            throw engine::IoError(std::string("corrupt deflate data: ") +
                                  (z.msg != nullptr ? z.msg : "inflate failed"));
        }
    }
    if (produced > limit) {
        throw engine::IoError("inflated data exceeds the limit of " + std::to_string(limit) + " bytes");
    }
    out.resize(produced);
    return out;
}

} // namespace MirelFramework::zlib_stream
