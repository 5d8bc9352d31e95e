#pragma once
// Digests over OpenSSL's EVP interface with one reused digest context per thread and algorithm.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "framework/codec/bytes.h"

namespace MirelFramework::evp_digest {

using Sha1Digest = std::array<std::uint8_t, 20>;
using Md5Digest = std::array<std::uint8_t, 16>;

// SHA-1 of the parts, one after another.
Sha1Digest Sha1(std::initializer_list<ByteSpan> parts);

// An MD5 digest computed over pieces fed in turn; one per thread, reset by Begin.
class Md5Stream {
public:
    // The calling thread's stream, begun afresh.
    static Md5Stream& Begin();
    void Update(ByteSpan bytes);
    Md5Digest Finish();

    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

private:
    void* ctx_;
};

} // namespace MirelFramework::evp_digest
