/*
 * Checks that ResetProcessState brings engine state back to that of a fresh process and runs its
 * stages in a fixed order. One test dirties the state in several ways and compares it with the
 * fresh values after each reset. The other relies on the resets registered here, which append to a
 * shared list while a flag is set, noting how many root objects remain at their stage.
 */
#include "platform/engine/process_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"

namespace {

// While recording, what the resets registered below saw, in the order they ran:
// "<stage>:<root objects left>".
bool recording = false;
std::vector<std::string> seen;

// The registered resets also run when other tests reset the process, so nothing is noted unless
// the flag is up.
void Record(const char* stage) {
    if (recording) {
        seen.push_back(std::string(stage) + ":" + std::to_string(engine::Player::Get().RootObjects().size()));
    }
}

// Registered out of stage order on purpose.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { Record("state"); })
NIB_PROCESS_RESET(engine::ResetStage::Hooks, [] { Record("hooks"); })
NIB_PROCESS_RESET(engine::ResetStage::Workers, [] { Record("workers"); })

const char kRouteOwner = 0;

// What a fresh process has.
void ExpectFresh() {
    EXPECT_TRUE(engine::Player::Get().RootObjects().empty());
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_TRUE(engine::Application::IsPlaying());
    EXPECT_EQ(engine::Application::Version(), "1.0.0");
    EXPECT_EQ(engine::Clipboard::Text(), "");
    EXPECT_FALSE(engine::NativeMessages::IsRegistered("Receiver", "OnText"));
}

TEST(ProcessState, EachScenarioStartsAsAFreshProcessAfterTheOneBefore) {
    // Tests in the same process may have left marks, so the first check needs a reset before it.
    engine::ResetProcessState();
    int staleRuns = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> scenarios = {
        {"objects, frames and queued work",
         [&] {
             auto obj = engine::SceneObject::Create("left over");
             // Such an object outlives a scene change, but the reset must still remove it.
             engine::Player::Get().DontDestroyOnLoad(*obj);
             engine::Time::SetTimeScale(0.5f);
             // The step comes before Post, so the posted work is still waiting when the reset
             // happens.
             engine::Player::Get().Step(0.1);
             engine::Player::Get().Post([&] { ++staleRuns; });
         }},
        {"facts, clipboard and routes",
         [] {
             engine::Screen::SetSize(640, 480);
             engine::Application::SetIsPlaying(false);
             engine::Application::SetVersion("2.0");
             engine::Clipboard::SetText("copied");
             engine::NativeMessages::Register("Receiver", "OnText", &kRouteOwner, [](const std::string&) {});
         }},
    };
    for (const auto& [name, leaveMarks] : scenarios) {
        SCOPED_TRACE(name);
        // Checks the reset made by the previous pass; the call after the loop covers the last one.
        ExpectFresh();
        leaveMarks();
        engine::ResetProcessState();
    }
    ExpectFresh();
    // Work that survived the reset would run in this step and raise staleRuns.
    engine::Player::Get().Step(0.1);
    EXPECT_EQ(staleRuns, 0) << "work queued before the reset must not run after it";
    // The step above advanced the frame count, so the next test needs another reset.
    engine::ResetProcessState();
}

TEST(ProcessState, StagesRunInOrderWithTheObjectsGoneBeforeHooksAndState) {
    engine::ResetProcessState();
    engine::SceneObject::Create("one");
    // Raised for this reset alone, after the object exists: the worker stage still sees one root
    // object, the two later stages none.
    recording = true;
    engine::ResetProcessState();
    recording = false;
    EXPECT_EQ(seen, (std::vector<std::string>{"workers:1", "hooks:0", "state:0"}));
}

} // namespace
