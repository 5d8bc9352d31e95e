#pragma once
// The bundle file format. A bundle file is a 13-byte header followed by an archive of named
// entries; readers open it at the offset the decryption service names (13) and never look at the
// header. All numbers are little-endian.
//
//   header   "NIBB" | format version (1 byte, 1) | archive length in bytes (8 bytes)
//   archive  "NIBA" | entry count (4 bytes) | entries
//   entry    name length (4 bytes) | name (UTF-8) | data length (8 bytes) | data
//
// An entry is named by the asset path it holds ("Assets/GameRes/Config/a.json"); a sub-asset by the
// asset path, '#' and the sub-asset's name. Raw-file bundles are the file's bytes with no header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Bytes in front of every bundle's archive.
inline constexpr std::size_t kBundleHeaderSize = 13;
// The format version written in the header.
inline constexpr std::uint8_t kBundleFormatVersion = 1;

// One named entry of a bundle archive.
struct BundleEntry {
    std::string name;
    std::string bytes;
};

// The whole bundle file (header and archive) holding entries in the given order.
std::string WriteBundle(const std::vector<BundleEntry>& entries);

// Reads an archive (the bytes after the header). Throws engine::FormatError when it is damaged:
// wrong magic, lengths past the end, trailing bytes, a duplicate or empty name.
std::vector<BundleEntry> ReadBundleArchive(std::string_view archive);

// The lowercase hexadecimal SHA-256 of bytes.
std::string Sha256Hex(std::string_view bytes);

} // namespace assets
