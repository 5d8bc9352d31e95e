/*
 * Copies vector components to and from named object members, in the order of the key table. Both
 * directions stop with false at the first failure.
 */
#pragma once
// Engine vectors (glm) cross into scripts as plain objects {x, y[, z[, w]]}.

#include <glm/glm.hpp>

#include "platform/script/value.h"

namespace script {

// One template covers the float vectors; N indexes the key table, so it must not exceed 4.
template <int N> struct Convert<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;

    static bool ToJs(JSContext* cx, const Vec& v, JS::MutableHandleValue out) {
        JS::RootedObject obj(cx, JS_NewPlainObject(cx));
        if (!obj) {
            return false;
        }
        for (int i = 0; i < N; ++i) {
            JS::RootedValue item(cx, JS::NumberValue(v[i]));
            // For N = 2 the loop sets x and y, leaving no z or w on the object.
            if (!JS_SetProperty(cx, obj, kKeys[i], item)) {
                return false;
            }
        }
        out.setObject(*obj);
        return true;
    }
    // Missing components read as 0.
    static bool FromJs(JSContext* cx, JS::HandleValue v, Vec& out) {
        out = Vec(0.0f);
        if (!v.isObject()) {
            return ThrowError(cx, "expected a vector object");
        }
        JS::RootedObject obj(cx, &v.toObject());
        JS::RootedValue item(cx);
        for (int i = 0; i < N; ++i) {
            double d = 0;
            if (!JS_GetProperty(cx, obj, kKeys[i], &item)) {
                return false;
            }
            // An undefined member skips the conversion and keeps 0, since ToNumber would make it
            // NaN. Hence {x: 1} read as three components gives (1, 0, 0).
            if (!item.isUndefined() && !JS::ToNumber(cx, item, &d)) {
                return false;
            }
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject(); }

private:
    // The component names in order.
    static constexpr const char* kKeys[] = {"x", "y", "z", "w"};
};

} // namespace script
