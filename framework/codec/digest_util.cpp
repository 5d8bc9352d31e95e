/*
 * Computes MD5 digests of memory and of files, and writes bytes as lower-case hex. Both kinds take
 * their stream from Md5Stream::Begin, feed it with Update and close it with Finish.
 */
#include "framework/codec/digest_util.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "framework/codec/evp_digest.h"
#include "platform/engine/errors.h"

namespace MirelFramework {

std::array<std::uint8_t, 16> DigestUtil::MD5(ByteSpan data) {
    evp_digest::Md5Stream& md5 = evp_digest::Md5Stream::Begin();
    md5.Update(data);
    return md5.Finish();
}

std::string DigestUtil::MD5String(std::string_view content) {
    return ToHex(MD5(AsBytes(content)));
}

std::string DigestUtil::MD5File(const std::filesystem::path& path) {
    std::error_code ec;
    std::ifstream in;
    // With the error code this test does not throw, so a missing file and a directory both end in
    // the IoError below.
    if (std::filesystem::is_regular_file(path, ec)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open()) {
        throw engine::IoError("cannot open '" + path.string() + "' to hash it");
    }
    evp_digest::Md5Stream& md5 = evp_digest::Md5Stream::Begin();
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read may be short, so gcount decides: a file of 100000 bytes gives 65536 and
        // then 34464.
        md5.Update(AsBytes(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount()))));
    }
    // Reaching the end of the file sets the eof and fail bits but not bad, so a normal end passes.
    if (in.bad()) {
        throw engine::IoError("cannot read '" + path.string() + "' to hash it");
    }
    return ToHex(md5.Finish());
}

std::string DigestUtil::ToHex(ByteSpan bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace MirelFramework
