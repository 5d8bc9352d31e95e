/*
 * Computes SHA-1 and MD5 through OpenSSL's digest contexts. Sha1 runs a whole digest in one call,
 * while MD5 callers go through Begin, any number of Update calls and then Finish. A failed OpenSSL
 * step surfaces as std::runtime_error, a failed context allocation as std::bad_alloc.
 */
#include "framework/codec/evp_digest.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace MirelFramework::evp_digest {
namespace {

// A digest context made once per thread and initialised again before each digest.
class Context {
public:
    explicit Context(const EVP_MD* md) : md_(md), ctx_(EVP_MD_CTX_new()) {
        if (ctx_ == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~Context() { EVP_MD_CTX_free(ctx_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Initialising discards whatever an earlier digest left, so one cut short by an exception
    // cannot leak into the next.
    EVP_MD_CTX* Begin() {
        if (EVP_DigestInit_ex(ctx_, md_, nullptr) != 1) {
            throw std::runtime_error("digest initialisation failed");
        }
        return ctx_;
    }

private:
    const EVP_MD* md_;
    EVP_MD_CTX* ctx_;
};

void Feed(EVP_MD_CTX* ctx, ByteSpan bytes) {
    if (EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("digest update failed");
    }
}

void Final(EVP_MD_CTX* ctx, std::uint8_t* out) {
    // No length is requested: the callers' arrays already have the algorithm's size, 20 bytes or
    // 16.
    if (EVP_DigestFinal_ex(ctx, out, nullptr) != 1) {
        throw std::runtime_error("digest finalisation failed");
    }
}

} // namespace

Sha1Digest Sha1(std::initializer_list<ByteSpan> parts) {
    thread_local Context context(EVP_sha1());
    EVP_MD_CTX* ctx = context.Begin();
    // Part boundaries leave no trace: "ab" then "c" hashes like "abc".
    for (ByteSpan part : parts) {
        Feed(ctx, part);
    }
    Sha1Digest digest{};
    Final(ctx, digest.data());
    return digest;
}

Md5Stream::Md5Stream() : ctx_(EVP_MD_CTX_new()) {
    if (ctx_ == nullptr) {
        throw std::bad_alloc();
    }
}

Md5Stream::~Md5Stream() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}

Md5Stream& Md5Stream::Begin() {
    // A second Begin on the same thread restarts this same object, so two MD5 digests cannot be
    // interleaved there.
    thread_local Md5Stream stream;
    if (EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(stream.ctx_), EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("digest initialisation failed");
    }
    return stream;
}

void Md5Stream::Update(ByteSpan bytes) {
    Feed(static_cast<EVP_MD_CTX*>(ctx_), bytes);
}

// Finalising ends the digest; call Begin again before the next Update.
Md5Digest Md5Stream::Finish() {
    Md5Digest digest{};
    Final(static_cast<EVP_MD_CTX*>(ctx_), digest.data());
    return digest;
}

} // namespace MirelFramework::evp_digest
