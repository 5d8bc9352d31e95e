#pragma once
// HttpNibDataProcessor: the "nib" framing of every body exchanged with the game server, as a data
// processor of the HTTP module.
//
// Wire layout, request and response alike:
//   0x00 0x64 (a response's two header bytes are not checked)
//   16 bytes: MD5 of (salt bytes followed by the payload)
//   payload: 0x78 0x9C and the raw deflate stream of the body (no trailing checksum), every byte
//            XORed with a one-byte key (EncByte for requests, DecByte for responses)
// The salt and both key bytes are secrets of the deployment (DeploymentSecrets), never of the
// source; they are read on first use and kept. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/codec/bytes.h"
#include "framework/http/idata_processor.h"

namespace NibGame {

class HttpNibDataProcessor : public MirelFramework::IDataProcessor {
public:
    // Result code of a response whose digest does not match.
    static constexpr std::int32_t Code_Hash_Error = -1000;
    // Result code of any other failure while framing or unframing.
    static constexpr std::int32_t Code_Exception = -1001;
    // The default cap on the size of an unframed answer: 32 MiB.
    static constexpr std::size_t kDefaultMaxInflatedSize = std::size_t{32} << 20;

    // Code 0 and the framed body; Code_Exception and no bytes on failure (logged as an exception).
    MirelFramework::ProcessResult ProcessRequest(MirelFramework::ByteArray origin) override;
    // Code 0 and the unframed answer; Code_Hash_Error when the digest does not match (compared in
    // constant time); Code_Exception for an answer shorter than 18 bytes, one that does not inflate
    // or one that would inflate past MaxInflatedSize (logged as an exception). Bytes after the end
    // of the deflate stream are ignored.
    MirelFramework::ProcessResult ProcessResponse(MirelFramework::ByteArray origin) override;

    // The MD5 digest of the salt immediately followed by data. Throws
    // engine::InvalidOperationError when the deployment cannot be read.
    std::array<std::uint8_t, 16> Md5WithSalt(MirelFramework::ByteSpan data);

    // The salt's bytes (20 ASCII characters of the deployment). Throws like Md5WithSalt.
    const MirelFramework::ByteArray& Salt();
    // The key byte of request payloads. Throws like Md5WithSalt.
    std::uint8_t EncByte();
    // The key byte of response payloads. Throws like Md5WithSalt.
    std::uint8_t DecByte();

    // The most bytes an answer may unframe to; past it the answer fails with Code_Exception.
    std::size_t MaxInflatedSize() const { return maxInflatedSize_; }
    void SetMaxInflatedSize(std::size_t bytes) { maxInflatedSize_ = bytes; }

private:
    struct Secrets {
        MirelFramework::ByteArray salt;
        std::uint8_t encByte = 0;
        std::uint8_t decByte = 0;
    };
    const Secrets& Keys();

    std::optional<Secrets> secrets_;
    std::size_t maxInflatedSize_ = kDefaultMaxInflatedSize;
};

} // namespace NibGame
