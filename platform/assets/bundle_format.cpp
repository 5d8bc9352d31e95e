/*
 * Writes and reads bundle archives and computes SHA-256 digests. WriteBundle() builds the archive
 * before the header, because the header states the archive's length. ReadBundleArchive() walks the
 * same layout with a Reader, whose position moves forward with each number or run taken, and
 * throws at the first mismatch. The writer does not check names, so its caller must pass unique,
 * non-empty ones for the archive to be readable again.
 */
#include "platform/assets/bundle_format.h"

#include <openssl/evp.h>

#include <array>
#include <set>

#include "platform/engine/errors.h"

namespace assets {
namespace {

constexpr std::string_view kHeaderMagic = "NIBB";
constexpr std::string_view kArchiveMagic = "NIBA";

// Appends the lowest byte first: 300 in 4 bytes becomes 2C 01 00 00. Bits above the given width
// are dropped, so the value has to fit.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// Reads little-endian numbers and byte runs off the front of an archive, refusing overruns.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t Le(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended
            // into the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += static_cast<std::size_t>(bytes);
        return value;
    }
    std::string_view Take(std::uint64_t length) {
        // Comparing with what is left, rather than adding length to pos_, cannot wrap around for a
        // huge 8-byte length. pos_ never passes the end, so the subtraction is sound too.
        if (length > bytes_.size() - pos_) {
            throw engine::FormatError("bundle archive is truncated");
        }
        const auto out = bytes_.substr(pos_, static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return out;
    }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    void Need(std::size_t n) const {
        if (n > bytes_.size() - pos_) {
            throw engine::FormatError("bundle archive is truncated");
        }
    }

    // Only a view, so the archive's bytes must outlive the reader.
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::string WriteBundle(const std::vector<BundleEntry>& entries) {
    std::string archive(kArchiveMagic);
    PutLe(archive, entries.size(), 4);
    for (const auto& entry : entries) {
        PutLe(archive, entry.name.size(), 4);
        archive += entry.name;
        PutLe(archive, entry.bytes.size(), 8);
        archive += entry.bytes;
    }
    std::string file(kHeaderMagic);
    file.push_back(static_cast<char>(kBundleFormatVersion));
    PutLe(file, archive.size(), 8);
    return file + archive;
}

std::vector<BundleEntry> ReadBundleArchive(std::string_view archive) {
    Reader reader(archive);
    if (reader.Take(kArchiveMagic.size()) != kArchiveMagic) {
        throw engine::FormatError("not a bundle archive (bad magic)");
    }
    // With 30 bytes left after the count, the check below admits at most 2 entries, as 30 / 12 is
    // 2.
    const std::uint64_t count = reader.Le(4);
    // Each entry needs at least 12 bytes, so a count beyond that is damage, not a reason to reserve.
    if (count > reader.Remaining() / 12) {
        throw engine::FormatError("bundle archive entry count exceeds its size");
    }
    std::vector<BundleEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    // The views point into the archive itself, so they stay valid while entries is filled.
    std::set<std::string_view> names;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The inner Le() moves past the length before Take() reads the run that follows it.
        const auto name = reader.Take(reader.Le(4));
        const auto data = reader.Take(reader.Le(8));
        if (name.empty() || !names.insert(name).second) {
            throw engine::FormatError("bundle archive has an empty or duplicate entry name");
        }
        entries.push_back({std::string(name), std::string(data)});
    }
    if (reader.Remaining() != 0) {
        throw engine::FormatError("bundle archive has trailing bytes");
    }
    return entries;
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    // Set by EVP_Digest to the bytes it wrote: 32 for SHA-256, which gives 64 digits.
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first, so 0xA7 becomes "a7".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

} // namespace assets
