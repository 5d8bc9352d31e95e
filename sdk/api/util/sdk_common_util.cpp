/*
 * Implements the time, file, device and URL helpers on top of the engine's wall clock, paths and
 * device facts and the POSIX calls uname, tzset and localtime_r. The file-local helpers carry
 * shared rules: the character tests serve both URI checking and escaping, and LocalTime serves
 * both the date stamp and the record key. Directory helpers report failure through their return
 * value, whereas reading a file or parsing a malformed URL can throw. No state is kept here
 * between calls, apart from the C library's time zone data that tzset refreshes.
 */
#include "sdk/api/util/sdk_common_util.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include <sys/utsname.h>

#include "platform/engine/device.h"
#include "platform/engine/errors.h"
#include "platform/engine/paths.h"
#include "platform/engine/time.h"
#include "sdk/api/callback/callback_text.h"

namespace WySdk::Api {

namespace {

// Plain comparisons keep the character tests independent of the locale and valid for negative char
// values, which std::isspace and its relatives do not accept. Bytes of multi-byte UTF-8 characters
// match none of them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An absolute URI starts with a scheme (a letter, then letters, digits, "+", "-" or ".") and ":",
// has something after it, and holds no blank; a scheme with "//" needs a host.
bool IsAbsoluteUri(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text[0])) {
        return false;
    }
    // The first character is already known to be a letter, so "a1+b:x" passes while "1a:x" was
    // rejected above.
    for (char c : text.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    const std::string_view rest = text.substr(colon + 1);
    if (rest.empty() || std::any_of(rest.begin(), rest.end(), IsBlank)) {
        return false;
    }
    if (rest.starts_with("//")) {
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !authority.empty();
    }
    return true;
}

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r is not required to refresh the zone data itself, so tzset comes first to pick up
    // the current zone setting.
    tzset();
    localtime_r(&t, &local);
    return local;
}

utsname Uname() {
    utsname info{};
    if (uname(&info) != 0) {
        // A failed call yields a zeroed structure, so its text fields read as empty strings
        // instead of leftovers.
        return utsname{};
    }
    return info;
}

} // namespace

std::string sdk_util_detail::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // char may be signed; the unsigned copy keeps the shift and mask below within 0 to 15 for
        // bytes from 0x80 up.
        const auto byte = static_cast<unsigned char>(c);
        if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            // A literal "+" takes the branch below and becomes "%2B", so it stays distinct from an
            // escaped blank.
            out += '+';
        } else {
            // One byte becomes three characters, high half first: "é" is the bytes C3 A9 and turns
            // into "%C3%A9". The reserve above is therefore only a lower bound.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::chrono::sys_seconds SdkCommonUtil::ConvertIntDateTimeUtc(std::int64_t d) {
    return std::chrono::sys_seconds{std::chrono::seconds{d}};
}

std::string SdkCommonUtil::GetNowDatestamp() {
    const std::tm local = LocalTime(engine::Clocks::WallNow());
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::int64_t SdkCommonUtil::GetNowMillisecondTimestamp() {
    using namespace std::chrono;
    // The cast drops the fraction: 1.9999 s after the epoch gives 1999 here, and 1 in the seconds
    // version.
    return duration_cast<milliseconds>(engine::Clocks::WallNow().time_since_epoch()).count();
}

std::int64_t SdkCommonUtil::GetNowSsecondTimestamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(engine::Clocks::WallNow().time_since_epoch()).count();
}

std::int32_t SdkCommonUtil::GetTimeZone() {
    // tzset fills the global timezone that is read next. At UTC+5:30 it holds -19800, giving 5; at
    // UTC-3:30 it holds 12600, giving -3.
    tzset();
    // timezone is the standard offset in seconds west of UTC; C++ division truncates toward zero.
    return static_cast<std::int32_t>(-timezone / 3600);
}

bool SdkCommonUtil::CheckDir(const std::filesystem::path& url) {
    std::error_code ec;
    if (std::filesystem::is_directory(url, ec)) {
        return true;
    }
    std::filesystem::create_directories(url, ec);
    // ec must be tested before the second is_directory call, which overwrites it. The repeated
    // check also rejects a path that exists as something other than a directory.
    return !ec && std::filesystem::is_directory(url, ec);
}

std::optional<std::string> SdkCommonUtil::FileContent(const std::filesystem::path& fileName) {
    std::error_code ec;
    // A directory, or a path whose status can't be read, also counts as no file. An existing empty
    // file gives an empty string instead, so callers can tell the two apart.
    if (!std::filesystem::exists(fileName, ec) || std::filesystem::is_directory(fileName, ec)) {
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        throw engine::IoError("cannot open " + fileName.string());
    }
    // The stream buffer iterators copy every byte, whitespace included. The extra parentheses stop
    // the line from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw engine::IoError("cannot read " + fileName.string());
    }
    return bytes;
}

TextMap SdkCommonUtil::ParseQueryString(std::string_view url) {
    TextMap result;
    const std::string_view text = TrimBlanks(url);
    if (text.empty()) {
        return result;
    }
    if (!IsAbsoluteUri(text)) {
        throw engine::FormatError("not an absolute URI: " + std::string(text));
    }
    // The fragment is cut off first, so a "?" behind the "#" is not taken for the start of the
    // query.
    const auto hash = text.find('#');
    const std::string_view beforeFragment = text.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : text.substr(hash);
    const auto question = beforeFragment.find('?');
    std::string_view query =
        question == std::string_view::npos ? std::string_view() : beforeFragment.substr(question);
    if (query.size() <= 1) {
        query = fragment;
    }
    if (query.starts_with('?') || query.starts_with('#')) {
        query.remove_prefix(1);
    }
    // If another "?" remains, only the text between it and the next one is kept: "?a=1?b=2?c=3"
    // leaves "b=2". This also drops a path inside a fragment, as in "#/page?x=1".
    if (const auto first = query.find('?'); first != std::string_view::npos) {
        const std::string_view after = query.substr(first + 1);
        query = after.substr(0, after.find('?'));
    }

    // A vector with linear search keeps the names in order of first appearance, which the result
    // map then preserves.
    std::vector<std::pair<std::string, std::vector<std::string>>> collected;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Only the first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
        const auto eq = item.find('=');
        std::vector<std::string_view> parts;
        for (std::string_view part :
             {item.substr(0, eq), eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1)}) {
            // Empty halves are dropped before the name is chosen: "a=" gives "a" with an empty
            // value, "=v" gives the name "v" with an empty value, and a bare "=" or "&&" gives
            // nothing.
            if (!part.empty()) {
                parts.push_back(part);
            }
        }
        if (parts.empty()) {
            continue;
        }
        const std::string name(parts[0]);
        const std::string value = parts.size() > 1 ? std::string(parts[1]) : std::string();
        auto found = std::find_if(collected.begin(), collected.end(),
                                  [&](const auto& entry) { return entry.first == name; });
        if (found == collected.end()) {
            collected.emplace_back(name, std::vector<std::string>{value});
        } else {
            found->second.push_back(value);
        }
    }
    for (const auto& [name, values] : collected) {
        std::string joined;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Repeated names merge in order: "a=1&b=2&a=3" gives a = "1,3" and b = "2". Commas
            // inside a value are not escaped, so the join can't be undone reliably.
            joined += (i == 0 ? "" : ",") + values[i];
        }
        result[name] = joined;
    }
    return result;
}

std::string SdkCommonUtil::GetOsVersion() {
    const utsname info = Uname();
    // If uname fails, both parts are empty and the result is a single blank.
    return std::string(info.sysname) + " " + info.release;
}

std::string SdkCommonUtil::GetDeviceUniqueIdentifier() {
    return engine::Device::UniqueIdentifier();
}

std::string SdkCommonUtil::GetDeviceModel() {
    return Uname().machine;
}

std::vector<std::string> SdkCommonUtil::GetConfigSubDirNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        return names;
    }
    // The error-code forms keep the walk from throwing. If opening or advancing fails, the loop
    // ends and the names gathered so far are returned. An error while testing one entry only skips
    // it, because increment sets ec anew before the condition is checked.
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SdkCommonUtil::GetPulishChannels() {
    return GetConfigSubDirNames(engine::Paths::StreamingAssetsPath() / "WySdk/Editor/AndroidAPI/Config/");
}

std::string SdkCommonUtil::GenerateRecordKey() {
    std::random_device device;
    std::array<std::uint8_t, 16> guid{};
    for (auto& byte : guid) {
        // Each draw yields a wider integer, of which only the low eight bits are kept.
        byte = static_cast<std::uint8_t>(device());
    }
    using namespace std::chrono;
    // One clock reading serves both the zone offset and the tick count, so the two can't fall on
    // different sides of a daylight saving change.
    const auto now = engine::Clocks::WallNow();
    const std::tm local = LocalTime(now);
    // Ticks from 0001-01-01 to 1970-01-01, then the local offset, so the count is of local time.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    // Nanoseconds divided by 100 give ticks of 100 ns.
    const std::int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving, unlike GetTimeZone. One
    // second is 10,000,000 ticks, so UTC+1 adds 36,000,000,000.
    const std::int64_t localTicks = kUnixEpochTicks + unixTicks + std::int64_t{local.tm_gmtoff} * 10000000;
    return RecordKeyFrom(guid, localTicks);
}

std::string SdkCommonUtil::RecordKeyFrom(const std::array<std::uint8_t, 16>& guid, std::int64_t localTicks) {
    // Unsigned arithmetic gives the two's-complement wrap-around without overflow.
    std::uint64_t product = 1;
    for (std::uint8_t byte : guid) {
        // Adding 1 gives factors from 1 to 256, so a zero byte leaves the product unchanged
        // instead of clearing it.
        product *= std::uint64_t{byte} + 1;
    }
    // Sixteen bytes of value 1 give 2^16 = 65536. With localTicks 1 the key is 65535, written
    // "ffff"; with 65537 it wraps to -1, written "ffffffffffffffff".
    const std::uint64_t key = product - static_cast<std::uint64_t>(localTicks);
    char text[17];
    // to_chars writes no terminator and no leading zeros, so the length comes from the returned
    // pointer. A 64-bit value needs at most 16 hex digits, which fit the buffer.
    const char* end = std::to_chars(text, text + sizeof text, key, 16).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

} // namespace WySdk::Api
