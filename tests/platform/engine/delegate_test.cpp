/*
 * Tests when delegates are equal and how a multicast event keeps its list. Bindings are equal when
 * both the object and the member are the same, and Remove relies on that equality to find its
 * entry. Invoke works on the list as it was when the call began, so listeners may change the list
 * while it runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/delegate.h"

namespace {

using engine::Delegate;
using engine::MulticastDelegate;

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnEvent(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(DelegateTest, MemberBindingsCompareByObjectAndMember) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    auto da = Delegate<void(int)>::Bind(&a, &Listener::OnEvent);
    EXPECT_EQ(da, Delegate<void(int)>::Bind(&a, &Listener::OnEvent));
    EXPECT_FALSE(da == Delegate<void(int)>::Bind(&b, &Listener::OnEvent));
    Delegate<void(int)> f1([](int) {}), f2([](int) {});
    EXPECT_FALSE(f1 == f2) << "lambdas get identities of their own";
}

TEST(DelegateTest, MulticastRemovesTheLatestMatchAndFiresOverASnapshot) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    MulticastDelegate<int> event;
    auto da = Delegate<void(int)>::Bind(&a, &Listener::OnEvent);
    event.Add(da);
    event.Add(Delegate<void(int)>::Bind(&b, &Listener::OnEvent));
    event.Add(da);
    // The list is a, b, a. Removing the latest match leaves a, b, so the trace is a1, b1; removing
    // the first would give b1, a1.
    EXPECT_TRUE(event.Remove(da));
    event.Invoke(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));

    // A listener that removes itself and adds another: this call still sees the old list.
    out.clear();
    MulticastDelegate<int> chain;
    Delegate<void(int)> self;
    // The lambda captures self by reference, so self has to be declared before it is assigned. The
    // identity is given explicitly here instead of being made for the lambda.
    self = Delegate<void(int)>({&chain, 1}, [&](int v) {
        chain.Remove(self);
        chain.Add(da);
        out.push_back("self" + std::to_string(v));
    });
    chain.Add(self);
    chain.Invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"self2"}));
    chain.Invoke(3);
    EXPECT_EQ(out, (std::vector<std::string>{"self2", "a3"}));
    // The listener took itself out during the first call, so there is no match left and Remove
    // returns false.
    EXPECT_FALSE(chain.Remove(self));
}

} // namespace
