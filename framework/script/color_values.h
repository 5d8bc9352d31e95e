/*
 * Converts engine colours to and from script objects, one named property per channel. Both
 * directions walk a small table of channel names, so a channel's name and its member must stay
 * paired in each. A false return leaves the script error pending for the caller.
 */
#pragma once
// Engine colours cross into scripts as plain objects {r, g, b, a}.

#include <utility>

#include "platform/engine/color.h"
#include "platform/script/value.h"

namespace script {

// Channels missing from a script object read 0.
template <> struct Convert<engine::Color> {
    static bool ToJs(JSContext* cx, const engine::Color& c, JS::MutableHandleValue out) {
        JS::RootedObject obj(cx, JS_NewPlainObject(cx));
        if (!obj) {
            return false;
        }
        const std::pair<const char*, float> channels[] = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
        for (const auto& [name, value] : channels) {
            JS::RootedValue item(cx, JS::NumberValue(value));
            if (!JS_SetProperty(cx, obj, name, item)) {
                return false;
            }
        }
        out.setObject(*obj);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, engine::Color& out) {
        // Reset first, so a value that is not an object leaves a default colour rather than the
        // caller's old one.
        out = engine::Color{};
        if (!v.isObject()) {
            return ThrowError(cx, "expected a colour object");
        }
        JS::RootedObject obj(cx, &v.toObject());
        JS::RootedValue item(cx);
        const std::pair<const char*, float*> channels[] = {
            {"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}};
        for (const auto& [name, target] : channels) {
            // Starts at 0 for each channel and stays so when the property is undefined: {r: 1, g:
            // 0.5} gives (1, 0.5, 0, 0), with alpha 0 as well.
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
