#include "platform/engine/prefs.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/file_io.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no NaN or infinity, so non-finite floats are written as {"float": "NaN"} and the like.
constexpr std::string_view kFloatTag = "float";

struct Store {
    bool loaded = false;
    std::filesystem::path file;
    Json values = Json::object();
};

Store& State() {
    static Store store;
    return store;
}

// Unsaved values go as with a new process; the next read loads the file again.
NIB_PROCESS_RESET(ResetStage::State, [] { State() = Store{}; })

std::filesystem::path PrefsFile() {
    return Paths::PersistentDataPath() / "prefs.json";
}

std::optional<float> NonFiniteFromText(const std::string& text) {
    if (text == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (text == "Infinity") {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

const char* NonFiniteText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// The double whose shortest text is the float's shortest text, so the file shows 0.1 and not
// 0.10000000149011612; falls back to the exact widening if that double does not narrow back.
double FloatAsDouble(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double wide = 0;
    std::from_chars(text, end, wide);
    return static_cast<float>(wide) == value ? wide : static_cast<double>(value);
}

// The in-memory value for one file entry; nullopt when the entry has no valid shape.
std::optional<Json> ValueFromFile(const Json& entry) {
    if (entry.is_string()) {
        return entry;
    }
    if (entry.is_number_float()) {
        double value = entry.get<double>();
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            return std::nullopt;
        }
        return Json(FloatAsDouble(static_cast<float>(value)));
    }
    if (entry.is_number_unsigned()) {
        auto value = entry.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return Json(static_cast<std::int32_t>(value));
    }
    if (entry.is_number_integer()) {
        auto value = entry.get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return Json(static_cast<std::int32_t>(value));
    }
    if (entry.is_object() && entry.size() == 1 && entry.contains(kFloatTag) && entry[kFloatTag].is_string()) {
        if (auto value = NonFiniteFromText(entry[kFloatTag].get<std::string>())) {
            return Json(static_cast<double>(*value));
        }
    }
    return std::nullopt;
}

// Moves a file that cannot be read at all aside, so that the next save does not replace the only
// copy of what the user had; an older damaged copy is replaced.
void KeepDamaged(const std::filesystem::path& file) {
    std::filesystem::path kept = file;
    kept += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        Log::Error("Prefs: cannot keep the damaged file as '" + kept.string() + "': " + ec.message());
        return;
    }
    Log::Error("Prefs: damaged preferences file '" + file.string() + "' kept as '" + kept.string() +
               "'; starting with empty preferences");
}

void Load(Store& store) {
    store.loaded = true;
    store.file = PrefsFile();
    store.values = Json::object();
    std::error_code ec;
    if (!std::filesystem::exists(store.file, ec)) {
        return;
    }
    auto text = ReadFileBytes(store.file);
    if (!text) {
        Log::Error("Prefs: cannot read '" + store.file.string() + "'; starting with empty preferences");
        return;
    }
    const auto parsed = ParseJson(*text);
    if (!parsed || !parsed->is_object()) {
        KeepDamaged(store.file);
        return;
    }
    // One odd entry (a type an older build wrote) costs that entry only.
    for (const auto& [key, entry] : parsed->items()) {
        if (auto value = ValueFromFile(entry)) {
            store.values[key] = std::move(*value);
        } else {
            Log::Warning("Prefs: dropped the entry '" + key + "' of '" + store.file.string() +
                         "': not an int, a float or a string in range");
        }
    }
}

// The loaded store, read first when never read or when the persistent data folder changed.
Json& Values() {
    auto& store = State();
    if (!store.loaded || store.file != PrefsFile()) {
        Load(store);
    }
    return store.values;
}

const Json* Find(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
    Values()[std::string(key)] = std::move(value);
}

} // namespace

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Json(value));
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number_integer() ? value->get<std::int32_t>() : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, Json(FloatAsDouble(value)));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_number_float() ? value->get<float>() : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, Json(std::string(value)));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    Values().erase(std::string(key));
}

void Prefs::DeleteAll() {
    Values() = Json::object();
}

void Prefs::Save() {
    Json out = Json::object();
    for (const auto& [key, value] : Values().items()) {
        if (value.is_number_float() && !std::isfinite(value.get<double>())) {
            out[key] = Json{{kFloatTag, NonFiniteText(value.get<float>())}};
        } else {
            out[key] = value;
        }
    }
    const auto& file = State().file;
    std::string error;
    if (!WriteFileAtomic(file, out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &error)) {
        Log::Error("Prefs: cannot save preferences: " + error);
    }
}

void Prefs::Reload() {
    Load(State());
}

} // namespace engine
