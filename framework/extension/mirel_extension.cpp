/*
 * Implements the non-template helpers: scans over registered types, thin forwards to scene, layout
 * and host services, conversions between seconds and calendar time, and UTF-8 text edits. The
 * scans build on each other: GetAllTypes joins the lists of the loaded assemblies, and the
 * GetAllExtendsOf form without a type list feeds that result into the filtering form. The text
 * edits return new strings and lean on the byte-level functions at the top, which find where a
 * code point ends or starts. No state is kept here between calls.
 */
#include "framework/extension/mirel_extension.h"

#include <algorithm>
#include <cctype>

#include "framework/codec/base64.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_envs.h"
#include "platform/engine/object.h"
#include "platform/engine/player.h"
#include "platform/ui/rect_transform.h"

namespace MirelFramework {
namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx: 0xA9 masks to 0x80 and matches, while the
// ASCII byte 0x41 gives 0x40 and the lead byte 0xC3 gives 0xC0.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// Byte length of the first code point of text (1 for a stray byte).
std::size_t FirstCharLength(std::string_view text) {
    // The first byte counts whatever it is, so callers rule out empty text first; substr(1) on an
    // empty view would throw. For the bytes C3 A9 21 the loop takes A9, stops at 21 and returns 2.
    std::size_t n = 1;
    while (n < text.size() && n < 4 && IsContinuation(static_cast<unsigned char>(text[n]))) {
        ++n;
    }
    return n;
}

// Byte offset where the last code point of text starts.
std::size_t LastCharStart(std::string_view text) {
    // Needs non-empty text, as size() - 1 would wrap around at zero.
    std::size_t start = text.size() - 1;
    // Steps back over at most three continuation bytes, since a code point has at most four. For
    // 61 C3 A9 it moves from offset 2 to 1 and stops at the lead byte C3.
    while (start > 0 && text.size() - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    return start;
}

template <class Change> std::string ChangeFirst(std::string_view text, Change change) {
    std::string out(text);
    // Only an ASCII first character changes case; others are left as they are.
    if (!out.empty() && static_cast<unsigned char>(out[0]) < 0x80u) {
        // The case functions of <cctype> are defined only for unsigned char values and EOF, hence
        // the cast before the call.
        out[0] = static_cast<char>(change(static_cast<unsigned char>(out[0])));
    }
    return out;
}

} // namespace

MirelExtension::Types MirelExtension::GetAllTypes() {
    return GetAllTypes(AssemblyUtil::LoadedAssemblies());
}

MirelExtension::Types MirelExtension::GetAllTypes(const std::vector<Assembly>& assemblies) {
    Types out;
    for (const Assembly& unit : assemblies) {
        out.insert(out.end(), unit.types.begin(), unit.types.end());
    }
    return out;
}

MirelExtension::Types MirelExtension::GetAllExtendsOf(const Types& types, std::type_index type,
                                                      const std::vector<std::type_index>& excepts) {
    Types out;
    for (const engine::TypeInfo* info : types) {
        // An exception matches by exact type, so a type derived from an excluded one stays in. The
        // search through out keeps the first occurrence of a repeated type; its cost grows with
        // the number of matches.
        if (!info->Implements(type) ||
            std::find(excepts.begin(), excepts.end(), info->Type()) != excepts.end() ||
            std::find(out.begin(), out.end(), info) != out.end()) {
            continue;
        }
        out.push_back(info);
    }
    return out;
}

MirelExtension::Types MirelExtension::GetAllExtendsOf(std::type_index type,
                                                      const std::vector<std::type_index>& excepts) {
    return GetAllExtendsOf(GetAllTypes(), type, excepts);
}

void MirelExtension::SetLayer(engine::SceneObject& obj, int layer) {
    obj.SetLayer(layer);
    for (const auto& child : obj.Children()) {
        SetLayer(*child, layer);
    }
}

void MirelExtension::DestroySceneObject(engine::SceneObject* obj) {
    engine::Destroy(obj);
}

void MirelExtension::DontDestroy(engine::SceneObject& obj) {
    engine::Player::Get().DontDestroyOnLoad(obj);
}

std::string MirelExtension::GetOwnerEnvName(const engine::SceneObject& obj, std::string_view defaultName) {
    const auto* owner = obj.GetComponent<EnvOwner>();
    return owner != nullptr ? owner->envName : std::string(defaultName);
}

MirelEnv* MirelExtension::GetOwnerEnv(const engine::SceneObject& obj, std::string_view defaultName) {
    return MirelEnvs::Get(GetOwnerEnvName(obj, defaultName));
}

std::string MirelExtension::GetMirelKey(const engine::SceneObject& obj) {
    const auto* key = obj.GetComponent<MirelKey>();
    // The component's presence decides, not its text: a MirelKey with an empty key gives an empty
    // string, not the object's name.
    return key != nullptr ? key->key : obj.Name();
}

std::string MirelExtension::Dump(std::span<const std::uint8_t> bytes) {
    return ToBase64(bytes);
}

void MirelExtension::ForceRebuildLayout(engine::ui::RectTransform& rect) {
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

std::array<glm::vec3, 4> MirelExtension::WorldCorners(const engine::ui::RectTransform& rect) {
    return rect.GetWorldCorners();
}

std::int64_t MirelExtension::ToTimeStamp(std::chrono::system_clock::time_point dateTime) {
    // duration_cast truncates toward zero, also before 1970.
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

std::int64_t MirelExtension::ToTimeStamp(const std::tm& localDateTime) {
    // mktime normalizes the fields of the struct it is given, so it works on a copy. It returns -1
    // when the time cannot be represented, the same value as one second before 1970.
    std::tm copy = localDateTime;
    return static_cast<std::int64_t>(std::mktime(&copy));
}

std::tm MirelExtension::ToDateTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string MirelExtension::Capitalize(std::string_view text) {
    return ChangeFirst(text, [](unsigned char c) { return std::toupper(c); });
}

std::string MirelExtension::UnCapitalize(std::string_view text) {
    return ChangeFirst(text, [](unsigned char c) { return std::tolower(c); });
}

std::string MirelExtension::RemoveFirstChar(std::string_view text) {
    return text.empty() ? std::string() : std::string(text.substr(FirstCharLength(text)));
}

std::string MirelExtension::RemoveLastChar(std::string_view text) {
    return text.empty() ? std::string() : std::string(text.substr(0, LastCharStart(text)));
}

std::string MirelExtension::RemoveExtension(std::string_view text) {
    // Only the last dot counts: "a.tar.gz" becomes "a.tar".
    const std::size_t dot = text.rfind('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

std::vector<std::string> MirelExtension::SplitRemoveEmpty(std::string_view text, std::string_view splitor) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(splitor, start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // An empty piece ends the whole split instead of being skipped: "a,b,,c" split at ","
        // gives "a" and "b", and ",a" gives nothing.
        if (piece.empty()) {
            break;
        }
        pieces.emplace_back(piece);
        if (end == std::string_view::npos) {
            break;
        }
        // After a trailing separator start equals text.size(), which substr still accepts; the
        // next piece is then empty and ends the loop.
        start = end + 1;
    }
    return pieces;
}

std::string MirelExtension::DirectoryPathOfFile(std::string_view path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

} // namespace MirelFramework
