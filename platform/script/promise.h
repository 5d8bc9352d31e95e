#pragma once
// Native work handed to scripts as a promise. script::Promise is the settle side of a script
// promise made by native code: rooted while pending, resolved or rejected later on the main
// thread, inert once its runtime is disposed. script::Deferred is what a bound method returns
// to give the script such a promise: the promise is made when the result reaches the script and
// handed to a start function that settles it at once or later. Continuations run on the next
// Runtime::Tick.

#include <js/Promise.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/script/value.h"

namespace script {

// The settle side of a pending script promise. Copies share one promise; the first Resolve or
// Reject settles it and drops the root, later ones do nothing. Main thread only.
class Promise {
public:
    Promise() = default;

    // A new pending promise in cx's runtime (an empty Promise on failure, which is reported).
    static Promise Create(JSContext* cx);

    // True while the promise is set, unsettled and its runtime lives.
    bool IsPending() const;
    // Resolves with value converted to a script value; false when settled, inert or the
    // conversion failed (reported).
    template <class T> bool Resolve(const T& value) const;
    // Resolves with undefined.
    bool Resolve() const;
    // Rejects with a script Error whose message is message; false when settled or inert.
    bool Reject(const std::string& message) const;

    // The script promise object while pending, else nullptr.
    JSObject* Raw() const;

private:
    struct State {
        std::shared_ptr<detail::Handle> handle;
    };
    explicit Promise(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // The context of a pending promise, or nullptr.
    JSContext* PendingContext() const;
    // Resolves or rejects with v and drops the root.
    bool Settle(JSContext* cx, JS::HandleValue v, bool resolve) const;

    std::shared_ptr<State> state_;
};

// A promise-valued result of a bound call. When it reaches the script a pending Promise is made
// and passed to start, which settles it now or later on the main thread.
class Deferred {
public:
    Deferred() = default;
    explicit Deferred(std::function<void(Promise)> start) : start_(std::move(start)) {}

    // Runs start with promise; used by the conversion.
    void Start(const Promise& promise) const {
        if (start_) {
            start_(promise);
        }
    }

private:
    std::function<void(Promise)> start_;
};

// A Deferred settled by a native task: task->OnDone(callback) calls callback with the ended task
// (at once when it has ended); onEnd(endedTask, promise) then resolves or rejects the promise.
template <class TaskPtr, class OnEnd> Deferred FromTask(TaskPtr task, OnEnd onEnd) {
    return Deferred([task = std::move(task), onEnd = std::move(onEnd)](Promise promise) {
        task->OnDone([promise, onEnd](const auto& ended) { onEnd(ended, promise); });
    });
}

template <> struct Convert<Promise> {
    static bool ToJs(JSContext*, const Promise& v, JS::MutableHandleValue out) {
        if (JSObject* obj = v.Raw()) {
            out.setObject(*obj);
        } else {
            out.setUndefined();
        }
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue, Promise&) {
        return detail::Throw(cx, "a promise cannot be passed to native code");
    }
    static bool Is(JSContext*, JS::HandleValue) { return false; }
};

template <> struct Convert<Deferred> {
    static bool ToJs(JSContext* cx, const Deferred& v, JS::MutableHandleValue out) {
        Promise promise = Promise::Create(cx);
        if (promise.Raw() == nullptr) {
            return detail::Throw(cx, "the promise could not be created");
        }
        // Start may settle the promise at once, which drops its root: hold the object until
        // it is in out.
        JS::RootedObject obj(cx, promise.Raw());
        v.Start(promise);
        out.setObject(*obj);
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue, Deferred&) {
        return detail::Throw(cx, "a promise cannot be passed to native code");
    }
    static bool Is(JSContext*, JS::HandleValue) { return false; }
};

template <class T> bool Promise::Resolve(const T& value) const {
    JSContext* cx = PendingContext();
    if (cx == nullptr) {
        return false;
    }
    JS::RootedValue v(cx);
    if (!Convert<T>::ToJs(cx, value, &v)) {
        detail::ReportPending(cx);
        return false;
    }
    return Settle(cx, v, true);
}

} // namespace script
