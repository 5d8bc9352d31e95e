/*
 * Checks how actions handed to one process-wide helper reach the main thread: at once when the
 * caller is already there, otherwise through a queue that the next player step empties. The worker
 * is joined before a test goes on, so the queue's content is settled when the step runs. The last
 * test covers the helper's own lifetime, including a queue that outlives the object.
 */
#include "sdk/windows/main_thread_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using WySdk::Windows::MainThreadHelper;

class MainThreadHelperTest : public nibtest::PlayerTest {
protected:
    // Makes the thread that runs the test count as the main one before any test body asks.
    MainThreadHelperTest() { engine::Log::SetMainThreadToCurrent(); }

    // Hands each action over from a worker thread, in order.
    static void FromWorker(std::vector<std::function<void()>> actions) {
        // Fetched on the test's thread, since the first read may have to create the helper; the
        // worker just uses the reference.
        MainThreadHelper& helper = MainThreadHelper::Instance();
        std::thread worker([&] {
            EXPECT_FALSE(MainThreadHelper::IsMainThread());
            for (auto& action : actions) {
                helper.ExecuteOnMainThread(std::move(action));
            }
        });
        // Joining guarantees that everything is queued on return, and keeps the locals captured by
        // reference alive while the worker uses them.
        worker.join();
    }
};

TEST_F(MainThreadHelperTest, OnTheMainThreadAnActionRunsAtOnceEvenWhileOthersWait) {
    std::vector<int> order;
    FromWorker({[&] { order.push_back(1); }});
    MainThreadHelper::Instance().ExecuteOnMainThread([&] {
        order.push_back(2);
        MainThreadHelper::Instance().ExecuteOnMainThread([&] { order.push_back(3); }); // nested, at once
    });
    // Action 1 was queued first but still waits, because direct calls do not drain the queue.
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    player.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST_F(MainThreadHelperTest, WorkerActionsRunNextFrameInQueueOrder) {
    std::vector<int> order;
    std::vector<bool> onMain;
    auto record = [&](int n) {
        // The number is captured by value, as the parameter is gone by the time the action runs.
        return [&, n] {
            order.push_back(n);
            onMain.push_back(MainThreadHelper::IsMainThread());
        };
    };
    FromWorker({record(1), record(2), record(3)});
    EXPECT_TRUE(order.empty());
    player.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST_F(MainThreadHelperTest, AFailingActionEndsThePassAndTheRestRunNextFrame) {
    std::vector<int> order;
    FromWorker({[] { throw std::runtime_error("queued action failed"); }, [&] { order.push_back(2); },
                [&] { order.push_back(3); }});
    player.Step();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "queued action failed"), 1u);
    // The failed action has left the queue: had it stayed, it would throw again and 2 and 3 would
    // never run.
    player.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(MainThreadHelperTest, AMissingActionFailsAndNamesIt) {
    try {
        MainThreadHelper::Instance().ExecuteOnMainThread(nullptr);
        FAIL() << "expected an argument error";
    } catch (const engine::ArgumentError& e) {
        // The message must carry the parameter's name.
        EXPECT_NE(std::string(e.what()).find("action"), std::string::npos);
    }
}

TEST_F(MainThreadHelperTest, OneHelperServesTheProcess) {
    MainThreadHelper& first = MainThreadHelper::Instance();
    EXPECT_EQ(first.Owner().Name(), "MainThreadHelper");
    EXPECT_EQ(first.Owner().SceneName(), engine::kDontDestroyOnLoadScene);
    EXPECT_EQ(&MainThreadHelper::Instance(), &first);

    auto second = engine::SceneObject::Create("second");
    second->AddComponent<MainThreadHelper>();
    player.Step();
    // A surplus helper takes its whole scene object down within a frame, and the first one stays
    // in charge.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(&MainThreadHelper::Instance(), &first);

    // A destroyed helper is never used: the next read makes a new one, and the queue carries over.
    int runs = 0;
    // Queued while the first helper lives, then run by its successor.
    FromWorker({[&] { ++runs; }});
    engine::DestroyImmediate(&first.Owner());
    MainThreadHelper& next = MainThreadHelper::Instance();
    EXPECT_NE(&next, &first);
    player.Step();
    EXPECT_EQ(runs, 1);
}

} // namespace
