/*
 * Converts bytes to Base64 text and back through OpenSSL's block functions. ToBase64 works piece
 * by piece, while FromBase64 strips white space, checks length, alphabet and padding itself, and
 * then decodes in a single call. Text that fails a check gives nullopt.
 */
#include "framework/codec/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace MirelFramework {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string ToBase64(ByteSpan bytes) {
    std::string text;
    // EVP counts in int: encode in pieces of whole 3-byte groups.
    constexpr std::size_t kPiece = std::size_t{3} << 28;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t done = 0; done < bytes.size();) {
        // Only the last piece can end in a partial group, so no padding lands in the middle of the
        // text.
        const std::size_t piece = std::min(bytes.size() - done, kPiece);
        const std::size_t start = text.size();
        // EVP_EncodeBlock also writes a closing NUL, hence one extra character: 4 bytes need 8
        // characters, so 9 are made available and the next resize drops the last.
        text.resize(start + (piece + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                            bytes.data() + done, static_cast<int>(piece));
        text.resize(start + static_cast<std::size_t>(written));
        done += piece;
    }
    return text;
}

std::optional<ByteArray> FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) {
            clean += c;
        }
    }
    if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // At most two signs count as padding; a third stays in the part checked below and is rejected
    // there.
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        if (!IsAlphabet(clean[i])) {
            return std::nullopt;
        }
    }
    ByteArray bytes(clean.size() / 4 * 3);
    if (clean.empty()) {
        return bytes;
    }
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // The decoder counts padding as zero bytes: "QQ==" reports 3, and taking off 2 leaves the
    // single byte 0x41.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

} // namespace MirelFramework
