#pragma once
// GenericMsg: pooled bus messages carrying one to three public payload fields. GenericMsg<> is
// their common base; GenericMsg<>::Create spawns one from the reference pools and fills it.

#include <memory>
#include <type_traits>

#include "framework/event/imirel_msg.h"
#include "framework/pool/mirel_ref.h"

namespace MirelFramework {

template <class... T> class GenericMsg;

// The base of every generic payload message.
template <> class GenericMsg<> : public IMirelMsg {
public:
    // A pooled GenericMsg<T1> with its payload set.
    template <class T1> static std::shared_ptr<GenericMsg<std::decay_t<T1>>> Create(T1&& t1);
    // A pooled GenericMsg<T1, T2> with its payload set in order.
    template <class T1, class T2>
    static std::shared_ptr<GenericMsg<std::decay_t<T1>, std::decay_t<T2>>> Create(T1&& t1, T2&& t2);
    // A pooled GenericMsg<T1, T2, T3> with its payload set in order.
    template <class T1, class T2, class T3>
    static std::shared_ptr<GenericMsg<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>>>
    Create(T1&& t1, T2&& t2, T3&& t3);
};

// A message with one payload field.
template <class T1> class GenericMsg<T1> : public GenericMsg<> {
public:
    T1 field1{};
    // Resets the payload to its default.
    void OnRelease() override { field1 = T1{}; }
};

// A message with two payload fields.
template <class T1, class T2> class GenericMsg<T1, T2> : public GenericMsg<> {
public:
    T1 field1{};
    T2 field2{};
    // Resets the payload to its defaults.
    void OnRelease() override {
        field1 = T1{};
        field2 = T2{};
    }
};

// A message with three payload fields.
template <class T1, class T2, class T3> class GenericMsg<T1, T2, T3> : public GenericMsg<> {
public:
    T1 field1{};
    T2 field2{};
    T3 field3{};
    // Resets the payload to its defaults.
    void OnRelease() override {
        field1 = T1{};
        field2 = T2{};
        field3 = T3{};
    }
};

template <class T1> std::shared_ptr<GenericMsg<std::decay_t<T1>>> GenericMsg<>::Create(T1&& t1) {
    auto msg = MirelRef::Spawn<GenericMsg<std::decay_t<T1>>>();
    msg->field1 = std::forward<T1>(t1);
    return msg;
}

template <class T1, class T2>
std::shared_ptr<GenericMsg<std::decay_t<T1>, std::decay_t<T2>>> GenericMsg<>::Create(T1&& t1, T2&& t2) {
    auto msg = MirelRef::Spawn<GenericMsg<std::decay_t<T1>, std::decay_t<T2>>>();
    msg->field1 = std::forward<T1>(t1);
    msg->field2 = std::forward<T2>(t2);
    return msg;
}

template <class T1, class T2, class T3>
std::shared_ptr<GenericMsg<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>>>
GenericMsg<>::Create(T1&& t1, T2&& t2, T3&& t3) {
    auto msg = MirelRef::Spawn<GenericMsg<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>>>();
    msg->field1 = std::forward<T1>(t1);
    msg->field2 = std::forward<T2>(t2);
    msg->field3 = std::forward<T3>(t3);
    return msg;
}

} // namespace MirelFramework
