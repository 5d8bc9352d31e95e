/*
 * Keeps named curves in a vector and converts them to and from JSON. FromJson checks the outer
 * shape of the document, builds each curve key by key with Read and stores it through Set, so
 * loading follows the same replace-by-name rule as editing. ToJson writes the fields that FromJson
 * reads, in the stored order. The library's own name is not part of the JSON; the caller passes it
 * to FromJson.
 */
#include "platform/anim/curve_library.h"

#include "platform/engine/errors.h"
#include "platform/engine/json_reader.h"

namespace engine {
namespace {

// T comes from the fallback argument, so a literal 0 reads an int. A missing key and a value that
// is not a JSON number both give the fallback.
template <class T> T Read(const nlohmann::ordered_json& obj, const char* key, T fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) {
        return fallback;
    }
    return it->get<T>();
}

} // namespace

// Replacing a curve keeps its place in the order. Adding one can move the vector's storage, so a
// pointer returned by Find must not be kept across it.
void CurveLibrary::Set(const std::string& name, AnimationCurve curve) {
    for (auto& entry : curves_) {
        if (entry.first == name) {
            entry.second = std::move(curve);
            return;
        }
    }
    curves_.emplace_back(name, std::move(curve));
}

const AnimationCurve* CurveLibrary::Find(std::string_view name) const {
    for (const auto& entry : curves_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

CurveLibrary CurveLibrary::FromJson(std::string_view text, std::string name) {
    const auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object() || !parsed->contains("curves") || !(*parsed)["curves"].is_array()) {
        throw FormatError("A curve library needs a JSON object with a \"curves\" array");
    }
    const nlohmann::ordered_json& doc = *parsed;
    CurveLibrary library(std::move(name));
    for (const auto& item : doc["curves"]) {
        // An entry that is not an object is skipped without failing the load.
        if (!item.is_object()) {
            continue;
        }
        std::vector<Keyframe> keys;
        // Without a "keys" array the entry still yields a curve, made from no keys.
        if (auto it = item.find("keys"); it != item.end() && it->is_array()) {
            for (const auto& k : *it) {
                if (!k.is_object()) {
                    continue;
                }
                Keyframe key;
                key.time = Read(k, "time", key.time);
                key.value = Read(k, "value", key.value);
                key.inTangent = Read(k, "inTangent", key.inTangent);
                key.outTangent = Read(k, "outTangent", key.outTangent);
                key.inWeight = Read(k, "inWeight", key.inWeight);
                key.outWeight = Read(k, "outWeight", key.outWeight);
                // The mask keeps the low two bits, so the cast receives 0 to 3: a stored 5 becomes
                // 1.
                key.weightedMode = static_cast<WeightedMode>(Read(k, "weightedMode", 0) & 3);
                keys.push_back(key);
            }
        }
        AnimationCurve curve(std::move(keys));
        curve.preWrapMode = static_cast<WrapMode>(Read(item, "preWrapMode", 0));
        curve.postWrapMode = static_cast<WrapMode>(Read(item, "postWrapMode", 0));
        // Entries without a string name share one fallback name, so the last of them replaces the
        // earlier ones in Set.
        std::string curveName =
            item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : "";
        library.Set(curveName, std::move(curve));
    }
    return library;
}

nlohmann::ordered_json CurveLibrary::ToJson() const {
    nlohmann::ordered_json curves = nlohmann::ordered_json::array();
    for (const auto& [curveName, curve] : curves_) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        for (const Keyframe& k : curve.Keys()) {
            keys.push_back({{"time", k.time},
                            {"value", k.value},
                            {"inTangent", k.inTangent},
                            {"outTangent", k.outTangent},
                            {"inWeight", k.inWeight},
                            {"outWeight", k.outWeight},
                            {"weightedMode", static_cast<int>(k.weightedMode)}});
        }
        curves.push_back({{"name", curveName},
                          {"keys", std::move(keys)},
                          {"preWrapMode", static_cast<int>(curve.preWrapMode)},
                          {"postWrapMode", static_cast<int>(curve.postWrapMode)}});
    }
    return {{"curves", std::move(curves)}};
}

} // namespace engine
