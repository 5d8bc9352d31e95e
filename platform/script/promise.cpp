#include "platform/script/promise.h"

namespace script {

Promise Promise::Create(JSContext* cx) {
    JS::RootedObject obj(cx, JS::NewPromiseObject(cx, nullptr));
    if (!obj) {
        detail::ReportPending(cx);
        return {};
    }
    auto state = std::make_shared<State>();
    state->handle = detail::MakeHandle(cx, obj);
    return Promise(std::move(state));
}

JSContext* Promise::PendingContext() const {
    if (!state_ || !state_->handle) {
        return nullptr;
    }
    if (!state_->handle->Alive()) {
        state_->handle.reset(); // the runtime is gone: nothing will ever run
        return nullptr;
    }
    return detail::ContextOf(state_->handle->GetCore());
}

bool Promise::IsPending() const {
    return PendingContext() != nullptr;
}

JSObject* Promise::Raw() const {
    return PendingContext() != nullptr ? state_->handle->Get() : nullptr;
}

bool Promise::Resolve() const {
    JSContext* cx = PendingContext();
    return cx != nullptr && Settle(cx, JS::UndefinedHandleValue, true);
}

bool Promise::Reject(const std::string& message) const {
    JSContext* cx = PendingContext();
    if (cx == nullptr) {
        return false;
    }
    // An Error made the way a throwing native call makes one, taken back off the context.
    detail::Throw(cx, message);
    JS::RootedValue error(cx);
    if (!JS_GetPendingException(cx, &error)) {
        detail::ReportPending(cx);
        return false;
    }
    JS_ClearPendingException(cx);
    return Settle(cx, error, false);
}

bool Promise::Settle(JSContext* cx, JS::HandleValue v, bool resolve) const {
    // Settled: the root goes now; obj holds the promise for the call.
    JS::RootedObject obj(cx, state_->handle->Get());
    state_->handle.reset();
    const bool ok = resolve ? JS::ResolvePromise(cx, obj, v) : JS::RejectPromise(cx, obj, v);
    if (!ok) {
        detail::ReportPending(cx);
    }
    return ok;
}

} // namespace script
