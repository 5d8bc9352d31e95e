/*
 * Wraps the byte encoding of local data in Base64 so that it can be kept as text. AfterDeserialize
 * undoes the Base64, then the byte encoding, then checks for UTF-8, and returns its input as soon
 * as one step refuses it.
 */
#include "framework/codec/base64_processor.h"

#include "framework/codec/base64.h"
#include "platform/engine/errors.h"

namespace MirelFramework {

std::string Base64Processor::BeforeSerialize(std::string_view data) const {
    return ToBase64(processor_.BeforeSerialize(AsBytes(data)));
}

std::string Base64Processor::AfterDeserialize(std::string_view data) const {
    const std::optional<ByteArray> bytes = FromBase64(data);
    if (!bytes) {
        return std::string(data);
    }
    ByteArray decoded;
    // These two error types mean bad data; the error for unreadable secrets goes on to the caller.
    try {
        decoded = processor_.AfterDeserialize(*bytes);
    } catch (const engine::IoError&) {
        return std::string(data);
    } catch (const engine::ArgumentError&) {
        return std::string(data);
    }
    // Plain words can be valid Base64 too: "abcd" gives 69 B7 1D, which has no header, comes back
    // as it is and fails here, so the word survives.
    if (!IsValidUtf8(decoded)) {
        return std::string(data);
    }
    return std::string(AsText(decoded));
}

bool IsValidUtf8(ByteSpan bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        // C0 and C1 are left out because they could only begin overlong forms.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            min = 0x80;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            min = 0x800;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            min = 0x10000;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone does not settle the range: E0 80 80 gives 0, below its minimum
        // 0x800, and F4 90 80 80 gives 0x110000.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace MirelFramework
