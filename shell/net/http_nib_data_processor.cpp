/*
 * Packs and unpacks HTTP bodies in the "nib" framing: two header bytes, a 16-byte salted MD5
 * digest, then compressed data XORed with a single byte. A request is compressed, masked and then
 * hashed. A response is taken apart in the reverse order, so its digest is checked over the masked
 * bytes before anything is inflated. Both directions use the same lazily loaded keys and turn
 * standard exceptions into an error result instead of letting them out.
 */
#include "shell/net/http_nib_data_processor.h"

#include <openssl/crypto.h>

#include <exception>

#include "framework/codec/deployment_secrets.h"
#include "framework/codec/evp_digest.h"
#include "framework/codec/xor_algorithm.h"
#include "framework/codec/zlib_stream.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"

namespace NibGame {
namespace {

using MirelFramework::ByteArray;
using MirelFramework::ByteSpan;
using MirelFramework::ProcessResult;

constexpr std::size_t kDigestOffset = 2;
constexpr std::size_t kDigestSize = 16;
// 2 header bytes plus 16 digest bytes put the payload at byte 18.
constexpr std::size_t kPayloadOffset = kDigestOffset + kDigestSize;

ProcessResult Failed(const char* what, const char* where) {
    engine::Log::Exception(what, where);
    return {HttpNibDataProcessor::Code_Exception, std::nullopt};
}

} // namespace

const HttpNibDataProcessor::Secrets& HttpNibDataProcessor::Keys() {
    // Copied from the deployment values on first use; later calls return that copy.
    if (!secrets_) {
        const auto& deployment = MirelFramework::DeploymentSecrets::Current();
        Secrets secrets;
        secrets.salt.assign(deployment.nibSalt.begin(), deployment.nibSalt.end());
        secrets.encByte = deployment.nibEncByte;
        secrets.decByte = deployment.nibDecByte;
        secrets_ = std::move(secrets);
    }
    return *secrets_;
}

const ByteArray& HttpNibDataProcessor::Salt() {
    return Keys().salt;
}

std::uint8_t HttpNibDataProcessor::EncByte() {
    return Keys().encByte;
}

std::uint8_t HttpNibDataProcessor::DecByte() {
    return Keys().decByte;
}

std::array<std::uint8_t, 16> HttpNibDataProcessor::Md5WithSalt(ByteSpan data) {
    const ByteArray& salt = Salt();
    auto& md5 = MirelFramework::evp_digest::Md5Stream::Begin();
    // Salt first, then data: the order is part of the format, and swapping it would give a
    // different digest.
    md5.Update(salt);
    md5.Update(data);
    return md5.Finish();
}

ProcessResult HttpNibDataProcessor::ProcessRequest(ByteArray origin) {
    try {
        const Secrets& keys = Keys();
        // Header and digest room first, then the compressed body straight behind it: no copies.
        ByteArray framed(kPayloadOffset, 0);
        framed[0] = 0x00;
        framed[1] = 0x64;
        // These two bytes are a zlib header, written by hand because raw deflate data has none;
        // ProcessResponse skips the same two before inflating.
        framed.push_back(0x78);
        framed.push_back(0x9C);
        MirelFramework::zlib_stream::DeflateRaw(origin, framed);
        MirelFramework::XORAlgorithm::ApplyInPlace(std::span(framed).subspan(kPayloadOffset),
                                                   ByteSpan(&keys.encByte, 1));
        // Hashed after the masking, to match ProcessResponse, which checks the digest before it
        // unmasks.
        const auto digest = Md5WithSalt(ByteSpan(framed).subspan(kPayloadOffset));
        std::copy(digest.begin(), digest.end(), framed.begin() + kDigestOffset);
        return {0, std::move(framed)};
    } catch (const std::exception& e) {
        return Failed(e.what(), "HttpNibDataProcessor.ProcessRequest");
    }
}

ProcessResult HttpNibDataProcessor::ProcessResponse(ByteArray origin) {
    try {
        // 17 bytes fail here. Exactly 18 pass with an empty payload, which the two-byte test
        // further down stops if the digest matches.
        if (origin.size() < kPayloadOffset) {
            throw engine::FormatError("a nib answer needs at least 18 bytes, got " +
                                      std::to_string(origin.size()));
        }
        const Secrets& keys = Keys();
        const ByteSpan payload = ByteSpan(origin).subspan(kPayloadOffset);
        const auto digest = Md5WithSalt(payload);
        if (CRYPTO_memcmp(digest.data(), origin.data() + kDigestOffset, kDigestSize) != 0) {
            return {Code_Hash_Error, std::nullopt};
        }
        std::uint8_t* body = origin.data() + kPayloadOffset;
        // payload views the same buffer as body, so this also changes what payload shows; the
        // digest therefore has to be computed earlier.
        MirelFramework::XORAlgorithm::ApplyInPlace(std::span(body, payload.size()),
                                                   ByteSpan(&keys.decByte, 1));
        if (payload.size() < 2) {
            throw engine::FormatError("a nib answer's payload lacks its two compression header bytes");
        }
        return {0, MirelFramework::zlib_stream::InflateRaw(payload.subspan(2), maxInflatedSize_)};
    } catch (const std::exception& e) {
        return Failed(e.what(), "HttpNibDataProcessor.ProcessResponse");
    }
}

} // namespace NibGame
