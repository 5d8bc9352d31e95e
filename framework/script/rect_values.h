/*
 * Copies the four members by name in each direction, so a script that changes the object does not
 * change the engine's rectangle. A failed step ends the conversion with false.
 */
#pragma once
// Engine rectangles cross into scripts as plain objects {x, y, width, height}.

#include <utility>

#include "platform/engine/rect.h"
#include "platform/script/value.h"

namespace script {

// Members missing from a script object read 0.
template <> struct Convert<engine::Rect> {
    static bool ToJs(JSContext* cx, const engine::Rect& r, JS::MutableHandleValue out) {
        // Rooted because setting properties can allocate and start a garbage collection, which
        // could otherwise free or move the object.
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
            // Starts at 0 for each member, so {x: 5} reads as x 5 and the rest 0. The string "12"
            // converts to 12.
            double d = 0;
            // A getter or valueOf may run script here and throw, so out can be left partly filled.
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
