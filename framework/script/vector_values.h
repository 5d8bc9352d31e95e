#pragma once
// Engine vectors (glm) cross into scripts as plain objects {x, y[, z[, w]]}.

#include <glm/glm.hpp>

#include "platform/script/value.h"

namespace script {

namespace detail {

// The component names in order.
inline constexpr const char* kVectorKeys[] = {"x", "y", "z", "w"};

template <int N>
bool VectorToJs(JSContext* cx, const glm::vec<N, float, glm::defaultp>& v, JS::MutableHandleValue out) {
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) {
        return false;
    }
    for (int i = 0; i < N; ++i) {
        JS::RootedValue item(cx, JS::NumberValue(v[i]));
        if (!JS_SetProperty(cx, obj, kVectorKeys[i], item)) {
            return false;
        }
    }
    out.setObject(*obj);
    return true;
}

// Missing components read as 0.
template <int N> bool VectorFromJs(JSContext* cx, JS::HandleValue v, glm::vec<N, float, glm::defaultp>& out) {
    out = glm::vec<N, float, glm::defaultp>(0.0f);
    if (!v.isObject()) {
        return Throw(cx, "expected a vector object");
    }
    JS::RootedObject obj(cx, &v.toObject());
    JS::RootedValue item(cx);
    for (int i = 0; i < N; ++i) {
        double d = 0;
        if (!JS_GetProperty(cx, obj, kVectorKeys[i], &item)) {
            return false;
        }
        if (!item.isUndefined() && !JS::ToNumber(cx, item, &d)) {
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

} // namespace detail

template <int N> struct Convert<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static bool ToJs(JSContext* cx, const Vec& v, JS::MutableHandleValue out) {
        return detail::VectorToJs<N>(cx, v, out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, Vec& out) {
        return detail::VectorFromJs<N>(cx, v, out);
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject(); }
};

} // namespace script
