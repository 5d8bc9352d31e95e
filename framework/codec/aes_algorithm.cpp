/*
 * Encrypts and decrypts whole buffers with AES-256-CBC through OpenSSL's EVP functions. Encrypt
 * and Decrypt both go to Run, which derives the key and IV from the password, starts the thread's
 * cipher context, feeds the input in pieces and finishes with the padding step. DeriveKey reads
 * the deployment salt at each call, so the secrets must be loadable before either direction works.
 */
#include "framework/codec/aes_algorithm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

#include "framework/codec/deployment_secrets.h"
#include "framework/codec/evp_digest.h"
#include "platform/engine/errors.h"

namespace MirelFramework {
namespace {

// Part of the data format: another count gives other keys, and existing cipher text would no
// longer decrypt.
constexpr int kIterations = 100;
constexpr std::size_t kBlockSize = 16;
// EVP counts in int; larger inputs are handed over in pieces of this size.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// A cipher context made once per thread and initialised again before each use.
class CipherContext {
public:
    CipherContext() : ctx_(EVP_CIPHER_CTX_new()) {
        if (ctx_ == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx_); }
    // A copy would free the same context a second time.
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;

    EVP_CIPHER_CTX* Get() { return ctx_; }

private:
    EVP_CIPHER_CTX* ctx_;
};

ByteArray Run(ByteSpan source, ByteSpan password, bool encrypt) {
    const AesKeyMaterial material = AESAlgorithm::DeriveKey(password);
    // The context may still hold the state of a call that threw half way; the initialisation below
    // replaces it.
    thread_local CipherContext context;
    EVP_CIPHER_CTX* ctx = context.Get();
    if (EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, material.key.data(), material.iv.data(),
                          encrypt ? 1 : 0) != 1) {
        throw engine::IoError("AES: cannot start the cipher");
    }
    // The spare block leaves room for padding: 16 bytes of input encrypt to 32, because
    // whole-block input gains a full block. The resize at the end trims what was not used.
    ByteArray out(source.size() + kBlockSize);
    std::size_t produced = 0;
    // Empty input skips the loop. Encrypting it still yields one block of padding, while
    // decrypting it fails in the final step.
    for (std::size_t consumed = 0; consumed < source.size();) {
        const std::size_t piece = std::min(source.size() - consumed, kMaxPiece);
        int written = 0;
        if (EVP_CipherUpdate(ctx, out.data() + produced, &written, source.data() + consumed,
                             static_cast<int>(piece)) != 1) {
            throw engine::IoError("AES: the cipher failed");
        }
        produced += static_cast<std::size_t>(written);
        consumed += piece;
    }
    int written = 0;
    if (EVP_CipherFinal_ex(ctx, out.data() + produced, &written) != 1) {
        throw engine::IoError(
            encrypt ? "AES: the cipher failed"
                    : "AES: the data does not decrypt to valid padding (wrong key or corrupt data)");
    }
    produced += static_cast<std::size_t>(written);
    out.resize(produced);
    return out;
}

} // namespace

AesKeyMaterial AESAlgorithm::DeriveKey(ByteSpan password) {
    const std::string& salt = DeploymentSecrets::Current().aesSalt;
    evp_digest::Sha1Digest base = evp_digest::Sha1({password, AsBytes(salt)});
    // The hash above is the first and block 0 is the last, so this loop does the 98 between them:
    // 1 + 98 + 1 = 100.
    for (int i = 1; i < kIterations - 1; ++i) {
        base = evp_digest::Sha1({base});
    }
    const evp_digest::Sha1Digest block0 = evp_digest::Sha1({base});
    const evp_digest::Sha1Digest block1 = evp_digest::Sha1({AsBytes("1"), base});
    const evp_digest::Sha1Digest block2 = evp_digest::Sha1({AsBytes("2"), base});

    AesKeyMaterial material;
    auto key = std::copy(block0.begin(), block0.end(), material.key.begin());
    // All 20 bytes of block 0 are in place, and 12 more fill the 32-byte key. std::copy returned
    // the position where they start.
    std::copy(block1.begin(), block1.begin() + 12, key);
    auto iv = std::copy(block0.begin() + 8, block0.begin() + 16, material.iv.begin());
    std::copy(block2.begin(), block2.begin() + 8, iv);
    return material;
}

ByteArray AESAlgorithm::Encrypt(ByteSpan source, ByteSpan password) const {
    return Run(source, password, true);
}

ByteArray AESAlgorithm::Decrypt(ByteSpan source, ByteSpan password) const {
    return Run(source, password, false);
}

} // namespace MirelFramework
