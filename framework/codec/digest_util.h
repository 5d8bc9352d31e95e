#pragma once
// DigestUtil: MD5 digests (RFC 1321) of bytes, texts and files. No state; any thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/codec/bytes.h"

namespace MirelFramework {

class DigestUtil {
public:
    // The 16-byte MD5 digest of data.
    static std::array<std::uint8_t, 16> MD5(ByteSpan data);
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string MD5String(std::string_view content);
    // MD5 of the file's whole content as 32 lower-case hexadecimal digits; throws engine::IoError when
    // the file cannot be opened or read.
    static std::string MD5File(const std::filesystem::path& path);

    // The bytes as lower-case hexadecimal digits, two per byte in order.
    static std::string ToHex(ByteSpan bytes);
};

} // namespace MirelFramework
