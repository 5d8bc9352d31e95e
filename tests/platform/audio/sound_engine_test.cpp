/*
 * Posts events to the sound engine and checks when they end, which callbacks run and what the
 * engine records. Events have a length but need no audio: player.Step() advances game time, and an
 * event ends once its length has been played. The fixture sets up an initializer and a registered
 * emitter, and its Post() collects the ids of events that ended with a callback. SoundEngine is
 * used through static calls, so its tables and logs are shared by everything within a test.
 */
#include "platform/audio/sound_engine.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_components.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using audio::ActionOnEvent;
using audio::CallbackType;
using audio::CurveInterpolation;
using audio::PlayingId;
using audio::SoundEngine;

constexpr auto kEnd = static_cast<std::uint32_t>(CallbackType::EndOfEvent);

// A player with the initializer object and one emitter object; counts end-of-event callbacks.
class SoundEngineTest : public nibtest::PlayerTest {
protected:
    // The initializer comes first, then the emitter with its GameObj, because posts are refused
    // for unregistered objects. The id is stored separately so it can still be used after the
    // emitter is destroyed.
    SoundEngineTest() {
        init = engine::SceneObject::Create("initializer");
        init->AddComponent<audio::Initializer>();
        emitter = engine::SceneObject::Create("emitter");
        emitter->AddComponent<audio::GameObj>();
        id = audio::IdOf(*emitter);
    }
    // Asks for the end-of-event callback only, so ended grows in the order events finish. The
    // result is kInvalidPlayingId when the post is refused.
    PlayingId Post(const std::string& name) {
        return SoundEngine::PostEvent(name, id, kEnd, [this](CallbackType, const audio::CallbackInfo& info) {
            ended.push_back(info.playingId);
        });
    }

    std::shared_ptr<engine::SceneObject> init;
    std::shared_ptr<engine::SceneObject> emitter;
    audio::GameObjectId id = 0;
    std::vector<PlayingId> ended;
};

TEST_F(SoundEngineTest, EventsEndAfterTheirLengthInGameTime) {
    SoundEngine::SetEventLength("short", 0.25);
    SoundEngine::SetDefaultEventLength(1.0);
    const PlayingId a = Post("short");
    const PlayingId b = Post("other");
    ASSERT_NE(a, audio::kInvalidPlayingId);
    EXPECT_NE(a, b);
    // "short" lasts 0.25 s: two steps reach 0.2 s and it still plays, the third reaches 0.3 s and
    // ends it.
    player.Step(0.1, 2);
    EXPECT_TRUE(ended.empty());
    player.Step(0.1);
    EXPECT_EQ(ended, std::vector<PlayingId>{a});
    EXPECT_FALSE(SoundEngine::IsPlaying(a));
    // Ten steps in all bring "other" to the default length of 1.0 s.
    player.Step(0.1, 7);
    EXPECT_EQ(ended, (std::vector<PlayingId>{a, b}));
    EXPECT_EQ(SoundEngine::PlayingCount(), 0);
}

TEST_F(SoundEngineTest, SeekPauseAndSuspendMoveTheEnd) {
    SoundEngine::SetDefaultEventLength(1.0);
    const PlayingId seeked = Post("seeked");
    // Seeking to 800 ms of a 1000 ms event leaves 200 ms, which the two steps below use up.
    EXPECT_EQ(SoundEngine::SeekOnEvent("seeked", id, 800, seeked), audio::Result::Success);
    const PlayingId paused = Post("paused");
    SoundEngine::ExecuteActionOnEvent("paused", ActionOnEvent::Pause, id, 0, CurveInterpolation::Constant,
                                      paused);
    player.Step(0.1, 2);
    EXPECT_EQ(ended, std::vector<PlayingId>{seeked});
    EXPECT_TRUE(SoundEngine::IsPaused(paused));
    // Two seconds pass, twice the event's length, yet a paused event does not advance.
    player.Step(0.1, 20);
    EXPECT_TRUE(SoundEngine::IsPlaying(paused));

    SoundEngine::ExecuteActionOnEvent("paused", ActionOnEvent::Resume, id, 0, CurveInterpolation::Constant,
                                      paused);
    // Suspends before any step follows the resume, so the event is still at its start when the
    // engine wakes up.
    SoundEngine::Suspend(false);
    player.Step(0.1, 20);
    EXPECT_TRUE(SoundEngine::IsPlaying(paused));
    SoundEngine::WakeupFromSuspend();
    // Nine steps make 0.9 s of the 1.0 s length; the next two go past the end.
    player.Step(0.1, 9);
    EXPECT_TRUE(SoundEngine::IsPlaying(paused));
    player.Step(0.1, 2);
    EXPECT_FALSE(SoundEngine::IsPlaying(paused));
    EXPECT_EQ(SoundEngine::Seeks().at(0).positionMs, 800);
}

TEST_F(SoundEngineTest, StopAndCancelEndWithoutCallbackWhileEndEventCallsIt) {
    const PlayingId stopped = Post("a");
    const PlayingId cancelled = Post("b");
    const PlayingId forced = Post("c");
    SoundEngine::ExecuteActionOnEvent("a", ActionOnEvent::Stop, id, 0, CurveInterpolation::Constant, stopped);
    // Cancelling detaches the callback but does not stop the event, which is why EndEvent still
    // succeeds for it below.
    SoundEngine::CancelEventCallback(cancelled);
    EXPECT_TRUE(SoundEngine::EndEvent(forced));
    // The event has already ended, so a second call finds nothing to end and must not call back
    // again.
    EXPECT_FALSE(SoundEngine::EndEvent(forced));
    EXPECT_EQ(ended, std::vector<PlayingId>{forced});
    EXPECT_FALSE(SoundEngine::IsPlaying(stopped));
    EXPECT_TRUE(SoundEngine::EndEvent(cancelled));
    // Still one entry: ending the cancelled event adds none.
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(SoundEngine::Actions().at(0).action, ActionOnEvent::Stop);
}

TEST_F(SoundEngineTest, CallbacksMayRepostWhileEventsEnd) {
    SoundEngine::SetDefaultEventLength(0.1);
    int posts = 0;
    // Held in a named std::function so that the lambda can pass itself on. It refers to local
    // variables, so the chain has to finish before the test returns.
    std::function<void(CallbackType, const audio::CallbackInfo&)> again =
        [&](CallbackType, const audio::CallbackInfo& info) {
            // Counts callbacks, not posts: the first two post again and the third stops, giving
            // three posts and three callbacks.
            if (++posts < 3) {
                // Posts from inside the callback, while the engine is busy ending events, and
                // hands over the id of the event that just ended.
                SoundEngine::PostEvent("loop", id, kEnd, again, {}, info.playingId);
            }
        };
    SoundEngine::PostEvent("loop", id, kEnd, again);
    // Three events of 0.1 s follow one another, so five steps leave some to spare.
    player.Step(0.1, 5);
    EXPECT_EQ(posts, 3);
    ASSERT_EQ(SoundEngine::Posts().size(), 3u);
    EXPECT_EQ(SoundEngine::Posts()[1].reusedId, SoundEngine::Posts()[0].playingId);
}

TEST_F(SoundEngineTest, PostNeedsARegisteredObject) {
    EXPECT_EQ(SoundEngine::PostEvent("x", id + 1000, kEnd, nullptr), audio::kInvalidPlayingId);
    // Takes effect inside the call: the object is unregistered without a frame, although the
    // fixture still holds its pointer.
    engine::DestroyImmediate(emitter.get());
    EXPECT_FALSE(SoundEngine::IsRegistered(id));
    EXPECT_EQ(Post("x"), audio::kInvalidPlayingId);
}

TEST_F(SoundEngineTest, ListenersGameParametersAndBusVolumesAreRecorded) {
    auto ear = engine::SceneObject::Create("ear");
    auto* listener = ear->AddComponent<audio::Listener>();
    listener->SetIsDefaultListener(false);
    listener->SetListenerId(7);
    const auto earId = audio::IdOf(*ear);
    // The object stays a listener after giving up its default role; the two are separate.
    EXPECT_TRUE(SoundEngine::IsListener(earId));
    emitter->GetComponent<audio::GameObj>()->SetUseDefaultListeners(false);
    EXPECT_FALSE(SoundEngine::UsesDefaultListeners(id));

    SoundEngine::SetRTPCValue("vol", 30.0f);
    // A value set for one object sits beside the global one and does not change it. For a name
    // never set, the caller's fallback is returned.
    SoundEngine::SetRTPCValue("vol", 60.0f, id);
    EXPECT_EQ(SoundEngine::GetRTPCValue("vol"), 30.0f);
    EXPECT_EQ(SoundEngine::GetRTPCValue("vol", id), 60.0f);
    EXPECT_EQ(SoundEngine::GetRTPCValue("missing", id, 5.0f), 5.0f);

    EXPECT_EQ(SoundEngine::OutputBusVolume(id, earId), 1.0f);
    EXPECT_EQ(SoundEngine::SetGameObjectOutputBusVolume(id, earId, 0.35f), audio::Result::Success);
    EXPECT_EQ(SoundEngine::OutputBusVolume(id, earId), 0.35f);
    // A listener id that was never registered is refused, unlike the volume of 1 reported before
    // any is set.
    EXPECT_EQ(SoundEngine::SetGameObjectOutputBusVolume(id, earId + 1000, 0.5f), audio::Result::InvalidId);
}

TEST_F(SoundEngineTest, BanksBasePathsAndLoadCost) {
    std::vector<std::string> tags;
    SoundEngine::LoadCostHook = [&](const std::string& tag, double seconds) {
        EXPECT_GE(seconds, 0.0);
        tags.push_back(tag);
    };
    EXPECT_EQ(SoundEngine::AddBasePath("banks"), audio::Result::Success);
    EXPECT_EQ(SoundEngine::LoadBank("Init"), audio::Result::Success);
    EXPECT_TRUE(SoundEngine::IsBankLoaded("Init"));
    EXPECT_EQ(SoundEngine::UnloadBank("Init"), audio::Result::Success);
    EXPECT_EQ(SoundEngine::UnloadBank("Init"), audio::Result::BankNotLoaded);
    // One entry after one load and two unloads: the hook reports loads only.
    EXPECT_EQ(tags, std::vector<std::string>{"Init"});
    EXPECT_EQ(SoundEngine::BasePaths(), std::vector<std::string>{"banks"});
}

TEST_F(SoundEngineTest, EventTableReadsLengthsAndDefault) {
    // The length of "b" is not a number, so it falls back to the table's default while the table
    // as a whole is accepted.
    EXPECT_TRUE(SoundEngine::LoadEventTable(R"({"default": 2.5, "events": {"a": 0.5, "b": "bad"}})"));
    EXPECT_EQ(SoundEngine::EventLength("a"), 0.5);
    EXPECT_EQ(SoundEngine::EventLength("b"), 2.5);
    // Text that does not parse is reported, and the default from the earlier table stays in force.
    EXPECT_FALSE(SoundEngine::LoadEventTable("{not json"));
    EXPECT_EQ(SoundEngine::EventLength("zzz"), 2.5);
}

TEST_F(SoundEngineTest, InitReadsTheEventTableResource) {
    nibtest::TempDir dir;
    dir.Write("Resources/audio_events.json", R"({"default": 0.5, "events": {"Play_x": 3}})");
    // The resources path is global, so it is saved here and put back as soon as Init() has read
    // the table.
    const auto saved = engine::Paths::ResourcesPath();
    engine::Paths::SetResourcesPath(dir / "Resources");
    engine::ResetProcessState(); // a fresh start that reads the table
    SoundEngine::Init();
    engine::Paths::SetResourcesPath(saved);
    EXPECT_EQ(SoundEngine::EventLength("Play_x"), 3.0);
    EXPECT_EQ(SoundEngine::EventLength("Play_y"), 0.5);
}

} // namespace
