/*
 * Builds the list of callback signatures and forces their script converters to be compiled.
 * RegisterJsCallbackSignatures empties the shared list and then calls Register once per signature,
 * which instantiates both conversion directions and appends the display name. JsCallbackSignatures
 * hands out a reference to that same list, so its contents change in place when registration runs
 * again.
 */
#include "framework/script/js_callback_signatures.h"

#include <cstdint>
#include <functional>

#include "framework/script/vector_values.h"
#include "platform/assets/asset_objects.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/scene_object.h"
#include "platform/script/value.h"
#include "platform/ui/recycling_scroller.h"

namespace MirelFramework {

namespace {

// A function-local static is built on first use, so the list exists whenever either public
// function is called.
std::vector<std::string>& Registered() {
    static std::vector<std::string> names;
    return names;
}

// Compiles both conversions of std::function<Sig> and records the signature's name.
template <class Sig> void Register(const char* name) {
    using Fn = std::function<Sig>;
    // Taking the address of a converter is enough to instantiate it, so a type without a working
    // conversion fails the build here rather than at its first use in a callback. The pointers
    // themselves are not needed.
    [[maybe_unused]] auto toJs = &script::Convert<Fn>::ToJs;
    [[maybe_unused]] auto fromJs = &script::Convert<Fn>::FromJs;
    Registered().emplace_back(name);
}

using Scroller = ui::RecyclingScroller*;
using CellView = ui::RecyclingScrollerCellView*;

} // namespace

const std::vector<std::string>& JsCallbackSignatures() {
    return Registered();
}

void RegisterJsCallbackSignatures() {
    // Registration can run again for a new runtime; clearing first keeps the names from being
    // listed twice.
    Registered().clear();
    // The trailing numbers are positions in the full list, not indexes into the vector. Skipped
    // entries leave no gap: 10 to 12 are absent, so number 13, "Action<Vector2>", sits at index 9.
    // In a "Func" name the last type is the return type, so "Func<RecyclingScroller, int, float>"
    // is float(Scroller, std::int32_t). The name is a plain string that nothing checks against the
    // template argument, so both must be edited together.
    Register<void(std::int32_t)>("Action<int>");                        // 1
    Register<void(float)>("Action<float>");                             // 2
    Register<void(std::string)>("Action<string>");                      // 3
    Register<void(bool)>("Action<bool>");                               // 4
    Register<std::int32_t()>("Func<int>");                              // 5
    Register<float()>("Func<float>");                                   // 6
    Register<std::string()>("Func<string>");                            // 7
    Register<bool()>("Func<bool>");                                     // 8
    Register<void(std::string, std::string)>("Action<string, string>"); // 9
    // 10 (SDK event type, object), 11 (keyboard status), 12 (board input event): their types
    // arrive with the SDK manager, the input stand-in and the board input.
    Register<void(glm::vec2)>("Action<Vector2>"); // 13
    Register<void(glm::vec3)>("Action<Vector3>"); // 14
    Register<glm::vec3()>("Func<Vector3>");       // 15
    // 16 and 17 (scene, scene-load mode / scene, scene): the engine has no scene object type yet.
    Register<void(engine::AsyncOperation*)>("Action<AsyncOperation>");              // 18
    Register<std::int32_t(Scroller)>("Func<RecyclingScroller, int>");               // 19
    Register<float(Scroller, std::int32_t)>("Func<RecyclingScroller, int, float>"); // 20
    Register<CellView(Scroller, std::int32_t, std::int32_t)>(
        "Func<RecyclingScroller, int, int, RecyclingScrollerCellView>");                     // 21
    Register<void(Scroller, glm::vec2, float)>("Action<RecyclingScroller, Vector2, float>"); // 22
    Register<void(Scroller, bool)>("Action<RecyclingScroller, bool>");                       // 23
    Register<void(Scroller, std::int32_t, std::int32_t, CellView)>(
        "Action<RecyclingScroller, int, int, RecyclingScrollerCellView>"); // 24
    // "long" stands for a 64-bit integer here and "ulong" for its unsigned form, so std::int64_t
    // and std::uint64_t are spelled out instead of the C++ long, whose width varies by platform.
    Register<void(std::int32_t, std::int32_t, std::int64_t, std::int64_t)>(
        "Action<int, int, long, long>");                               // 25
    Register<void(std::string, bool)>("Action<string, bool>");         // 26
    Register<void(std::string, std::int64_t)>("Action<string, long>"); // 27
    // 28 (timeline director): no timeline stand-in yet.
    Register<char16_t(std::string, std::int32_t, char16_t)>("Func<string, int, char, char>"); // 29
    // 30 (the tweening library's text animator): not built yet.
    Register<void(engine::SceneObject*, glm::vec2)>("Action<GameObject, Vector2>"); // 31
    Register<void(bool, assets::Texture2D*)>("Action<bool, Texture2D>");            // 32
    Register<void(float, std::uint64_t, std::uint64_t, std::uint64_t)>(
        "Action<float, ulong, ulong, ulong>");                                          // 33
    Register<void(float, std::uint64_t, std::uint64_t)>("Action<float, ulong, ulong>"); // 34
    // 35 (LangCode): arrives with localization.
    Register<bool(std::string)>("Func<string, bool>"); // 36
    // 37 (text to sprite): no sprite stand-in yet.
    Register<engine::Object*(std::string)>("Func<string, Object>");                             // 38
    Register<void(script::Object, std::int32_t, std::string)>("Action<JSObject, int, string>"); // 39
    Register<std::int32_t(script::Object, std::int32_t, std::string)>(
        "Func<JSObject, int, string, int>"); // 40
}

} // namespace MirelFramework
