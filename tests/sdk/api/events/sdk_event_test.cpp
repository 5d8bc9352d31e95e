/*
 * Pins the subscription rules of the SDK events through their public calls: an equal handler may
 * be added twice, handlers run in subscription order on one shared argument object, and a handler
 * removed during a raise still runs in that raise. A value event is checked for its answer with
 * and without handlers. The last test adds and removes handlers from several threads and compares
 * the count once they are joined.
 */
#include "sdk/api/events/sdk_event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sdk/api/event_args/auth_event_args.h"

namespace {

using namespace WySdk::Api;

TEST(SdkEvent, SubscribingTwiceRunsTwiceAndOneUnsubscribeLeavesOne) {
    ResultEvent<AuthEventArgs> event;
    int runs = 0;
    // The explicit key gives both subscriptions the same identity, so each Unsubscribe must drop
    // just one of the equal entries.
    const ResultEvent<AuthEventArgs>::Handler handler(
        engine::DelegateKey{&runs, 1}, [&](Sender, const std::shared_ptr<AuthEventArgs>&) { ++runs; });
    event.Subscribe(handler);
    event.Subscribe(handler);
    event.Raise(nullptr, std::make_shared<AuthEventArgs>());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(event.Unsubscribe(handler));
    event.Raise(nullptr, std::make_shared<AuthEventArgs>());
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(event.Unsubscribe(handler));
    EXPECT_FALSE(event.Unsubscribe(handler)) << "removing what is not there changes nothing";
    EXPECT_TRUE(event.Empty());
}

TEST(SdkEvent, HandlersRunInOrderAndShareOneArgumentObject) {
    ResultEvent<AuthEventArgs> event;
    std::vector<std::string> seen;
    const AuthEventArgs* first = nullptr;
    event.Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>& a) {
        first = a.get();
        a->Message = "touched";
        seen.push_back("a");
    });
    event.Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>& a) {
        EXPECT_EQ(a.get(), first);
        seen.push_back("b:" + a->Message);
    });
    event.Raise(nullptr, std::make_shared<AuthEventArgs>());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b:touched"}));
}

TEST(SdkEvent, RemovalDuringARaiseStillRunsInThatRaise) {
    ResultEvent<AuthEventArgs> event;
    std::vector<int> order;
    // Declared ahead of the first handler, which captures it by reference and reads it only during
    // a raise, after the second Subscribe has filled it.
    engine::DelegateKey second;
    event.Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>&) {
        order.push_back(1);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>&) { order.push_back(2); });
    event.Raise(nullptr, std::make_shared<AuthEventArgs>());
    event.Raise(nullptr, std::make_shared<AuthEventArgs>());
    // The first raise gives 1, 2 although handler 1 has already removed the second; the next raise
    // adds only 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST(SdkEvent, ValueEventsAnswerWithTheLastHandler) {
    SdkEvent<int(int)> event;
    EXPECT_FALSE(event.Raise(1).has_value());
    event.Subscribe([](int x) { return x + 1; });
    event.Subscribe([](int x) { return x * 10; });
    // The handlers return 5 and 40 for the argument 4, and the later result wins.
    EXPECT_EQ(event.Raise(4), 40);
}

TEST(SdkEvent, SubscriptionsFromManyThreadsAreAllKept) {
    ResultEvent<AuthEventArgs> event;
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            std::vector<engine::DelegateKey> keys;
            for (int i = 0; i < kEach; ++i) {
                keys.push_back(event.Subscribe([](Sender, const std::shared_ptr<AuthEventArgs>&) {}));
            }
            for (int i = 0; i < kEach / 2; ++i) {
                EXPECT_TRUE(event.Unsubscribe(keys[static_cast<std::size_t>(i)]));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads add 200 each and remove 100 each, so 800 - 400 = 400 remain.
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
}

} // namespace
