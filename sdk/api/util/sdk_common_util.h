#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/format.h"
#include "sdk/api/text_map.h"
#include "sdk/api/util/enumerable_extensions.h"

namespace WySdk::Api {

namespace sdk_util_detail {
// URL escaping of a text's UTF-8 bytes: letters, digits and "-_.~" stay, a blank becomes "+",
// every other byte becomes "%XX" (upper-case hex).
std::string EscapeURL(std::string_view text);
} // namespace sdk_util_detail

// Time, file, device and URL helpers of the SDK bridge. Main thread only (device facts).
struct SdkCommonUtil {
    // The UTC date-time d seconds after 1970-01-01 00:00:00 UTC.
    static std::chrono::sys_seconds ConvertIntDateTimeUtc(std::int64_t d);
    // Local now (engine wall clock) as "yyyy-MM-dd HH:mm:ss".
    static std::string GetNowDatestamp();
    // Unix time of now in milliseconds.
    static std::int64_t GetNowMillisecondTimestamp();
    // Unix time of now in seconds.
    static std::int64_t GetNowSsecondTimestamp();
    // The local zone's standard offset from UTC in whole hours, truncated toward zero (no daylight saving).
    static std::int32_t GetTimeZone();

    // Creates the directory (and its parents) when missing; false when checking or creating failed.
    static bool CheckDir(const std::filesystem::path& url);
    // The whole file as bytes; none when it does not exist. Throws engine::IoError when it cannot be read.
    static std::optional<std::string> FileContent(const std::filesystem::path& fileName);

    // Query parameters of an absolute URL (the fragment when the query is empty), each name mapped to
    // its values joined with ","; not percent-decoded. Empty for a blank text. Throws
    // engine::FormatError when the text is not an absolute URI.
    static TextMap ParseQueryString(std::string_view url);

    // The operating system's name and release.
    static std::string GetOsVersion();
    // The engine's unique device identifier.
    static std::string GetDeviceUniqueIdentifier();
    // The device's machine type.
    static std::string GetDeviceModel();

    // host, then "&" (host has a "?") or "?", then the name=value pairs in the map's order joined
    // with "&", names and value text forms (engine::ToText) URL-escaped.
    template <class Parameters>
    static std::string GetRequestUrl(std::string_view host, const Parameters& parameters) {
        std::string url(host);
        url += host.find('?') != std::string_view::npos ? '&' : '?';
        const auto pairs = EnumerableExtensions::CustomSelect(&parameters, [](const auto& pair) {
            return sdk_util_detail::EscapeURL(engine::ToText(pair.first)) + "=" +
                   sdk_util_detail::EscapeURL(engine::ToText(pair.second));
        });
        bool first = true;
        for (const std::string& pair : pairs) {
            if (!first) {
                url += '&';
            }
            url += pair;
            first = false;
        }
        return url;
    }

    // Names of the directory's immediate sub-directories, sorted; empty when it does not exist.
    static std::vector<std::string> GetConfigSubDirNames(const std::filesystem::path& directory);
    // The publishing channels: sub-directories of "WySdk/Editor/AndroidAPI/Config/" under the
    // streaming assets folder.
    static std::vector<std::string> GetPulishChannels();

    // A record key from a new random identifier and the local time (see RecordKeyFrom).
    static std::string GenerateRecordKey();
    // The product of (byte + 1) over the 16 bytes, wrapping in 64 bits, minus localTicks (100 ns
    // units since 0001-01-01 local time), as lower-case hex (two's complement when negative).
    static std::string RecordKeyFrom(const std::array<std::uint8_t, 16>& guid, std::int64_t localTicks);
};

} // namespace WySdk::Api
