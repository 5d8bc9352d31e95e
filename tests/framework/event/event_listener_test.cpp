/*
 * Tests EventListener, a list of delegates that are called in the order they were added. Add
 * returns a callback that removes the listener again, and Fire works through the list as it stood
 * when the call began. An event that can be disposed is disposed after the last listener, unless
 * one of them throws.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/event/event_listener.h"
#include "framework/event/state_event.h"

namespace {

using MirelFramework::EventListener;
using MirelFramework::ListenerDelegate;
using MirelFramework::StateEvent;

using Entry = StateEvent<int>;

// An event that counts its disposals.
struct Disposable {
    // A pointer, so that copies of the event count into the same variable and the test can read it
    // after Fire.
    int* disposals;
    void Dispose() { ++*disposals; }
};

TEST(EventListener, AddKeepsOneCopyAndItsDisposeCallbackRemovesIt) {
    EventListener<Entry> list;
    std::vector<int> seen;
    const ListenerDelegate<Entry> listener([&](const Entry& e) { seen.push_back(e.State()); });
    auto dispose = list.Add(listener);
    // The second Add finds an equal listener and adds nothing, so one Fire gives a single 4. The
    // callback from the first Add then removes that only copy.
    list.Add(listener);
    list.Fire(Entry(4));
    EXPECT_EQ(seen, (std::vector<int>{4}));

    dispose();
    EXPECT_FALSE(list.Has(listener));
    EXPECT_FALSE(list.Remove(listener));
    list.Fire(Entry(5));
    EXPECT_EQ(seen, (std::vector<int>{4}));
}

TEST(EventListener, DisposeAfterTheListIsGoneDoesNothing) {
    MirelFramework::ListenerDisposeDelegate dispose;
    {
        EventListener<Entry> list;
        dispose = list.Add(ListenerDelegate<Entry>([](const Entry&) {}));
    }
    // The list was destroyed with the block, so the callback must not touch it; the test passes
    // when this call simply returns.
    dispose();
}

TEST(EventListener, FiresInListOrderSkippingEmptyEntries) {
    EventListener<Entry> list;
    std::vector<std::string> calls;
    const ListenerDelegate<Entry> a([&](const Entry&) { calls.push_back("a"); });
    const ListenerDelegate<Entry> b([&](const Entry&) { calls.push_back("b"); });
    list.Add(a);
    list.Add(ListenerDelegate<Entry>());
    list.Add(b);
    list.Fire(Entry(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(list.Remove(a));
    list.Clear();
    EXPECT_FALSE(list.Has(b));
    list.Fire(Entry(2));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventListener, DisposableEventIsDisposedOnceAfterEveryListenerUnlessOneThrows) {
    int disposals = 0;
    int calls = 0;
    EventListener<Disposable> list;
    list.Add(ListenerDelegate<Disposable>([&](const Disposable&) {
        // Zero during the first listener shows that disposal waits until the listeners are done.
        EXPECT_EQ(disposals, 0);
        ++calls;
    }));
    list.Add(ListenerDelegate<Disposable>([&](const Disposable&) { ++calls; }));
    list.Fire(Disposable{&disposals});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(disposals, 1);

    // A throwing listener propagates: later listeners are skipped and the event is not disposed.
    EventListener<std::shared_ptr<Disposable>> pointers;
    int later = 0;
    pointers.Add(ListenerDelegate<std::shared_ptr<Disposable>>(
        [](const std::shared_ptr<Disposable>&) { throw std::runtime_error("boom"); }));
    pointers.Add(
        ListenerDelegate<std::shared_ptr<Disposable>>([&](const std::shared_ptr<Disposable>&) { ++later; }));
    EXPECT_THROW(pointers.Fire(std::make_shared<Disposable>(Disposable{&disposals})), std::runtime_error);
    EXPECT_EQ(later, 0);
    // The count is still the 1 from the first half, since both events share the counter.
    EXPECT_EQ(disposals, 1);
}

TEST(EventListener, ListenersChangedWhileFiringTakeEffectNextTime) {
    EventListener<Entry> list;
    std::vector<std::string> calls;
    const ListenerDelegate<Entry> late([&](const Entry&) { calls.push_back("late"); });
    ListenerDelegate<Entry> second([&](const Entry&) { calls.push_back("second"); });
    list.Add(ListenerDelegate<Entry>([&](const Entry& e) {
        calls.push_back("first");
        // The running Fire keeps its old list, so state 1 still reaches second; state 2 reaches
        // first and late.
        if (e.State() == 1) {
            list.Remove(second);
            list.Add(late);
        }
    }));
    list.Add(second);
    list.Fire(Entry(1));
    list.Fire(Entry(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "late"}));
}

} // namespace
