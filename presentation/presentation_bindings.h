#pragma once
// Script access to the presentation kit. Its binding sources sit in files that nothing else
// references (camera/camera_bindings.cpp, ui/ui_bindings.cpp, action/action_bindings.cpp,
// curve/curve_bindings.cpp, effect/effect_bindings.cpp, audio/audio_bindings.cpp); the application
// context calls LinkPresentationBindings() once, before it creates the script runtime, so that
// every program hosting scripts links them.

#include "platform/engine/rect.h"
#include "platform/script/value.h"

namespace NibGame {

// References every presentation binding source; call once from the application context.
void LinkPresentationBindings();

// One empty function per binding source, called by LinkPresentationBindings.
namespace PresentationBindingAnchors {
void Camera();
void Ui();
void Action();
void Curve();
void Effect();
void Audio();
} // namespace PresentationBindingAnchors

} // namespace NibGame

namespace script {

// A rectangle crosses into scripts as a plain object {x, y, width, height}; missing members read 0.
template <> struct Convert<engine::Rect> {
    static bool ToJs(JSContext* cx, const engine::Rect& r, JS::MutableHandleValue out) {
        JS::RootedObject obj(cx, JS_NewPlainObject(cx));
        if (!obj) {
            return false;
        }
        const std::pair<const char*, float> members[] = {
            {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        for (const auto& [name, value] : members) {
            JS::RootedValue item(cx, JS::NumberValue(value));
            if (!JS_SetProperty(cx, obj, name, item)) {
                return false;
            }
        }
        out.setObject(*obj);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, engine::Rect& out) {
        out = engine::Rect{};
        if (!v.isObject()) {
            return ThrowError(cx, "expected a rectangle object");
        }
        JS::RootedObject obj(cx, &v.toObject());
        JS::RootedValue item(cx);
        const std::pair<const char*, float*> members[] = {
            {"x", &out.x}, {"y", &out.y}, {"width", &out.width}, {"height", &out.height}};
        for (const auto& [name, target] : members) {
            double d = 0;
            if (!JS_GetProperty(cx, obj, name, &item) ||
                (!item.isUndefined() && !JS::ToNumber(cx, item, &d))) {
                return false;
            }
            *target = static_cast<float>(d);
        }
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject(); }
};

} // namespace script
