/*
 * Checks the audio module against the sound engine's record of posts, seeks, actions and bus
 * volumes. Play turns an event name, a group and pooled parameters into a state; a host update is
 * one pass over the module's states, and finished ones that nobody retains go back to their pool.
 * A sound ends when a test calls EndEvent, when stepping the player uses up the event's length, or
 * when its state is stopped. Groups exist only after Load, and without its group Play returns a
 * state that is already finished.
 */
#include "presentation/audio/wwise_audio.h"

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "framework/pool/mirel_ref.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/sound_engine.h"
#include "presentation/audio/audio_channel.h"
#include "presentation/audio/wwise_config.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using audio::SoundEngine;
using engine::LogKind;
using MirelFramework::MirelRef;
using MirelFramework::Audio::AudioParams;
using MirelFramework::Audio::IMirelAudio;
using MirelFramework::Audio::Wwise::WwiseAudio;
using MirelFramework::Audio::Wwise::WwiseAudioState;

// A host with the audio module and the middleware's initializer object, loaded unless asked not to.
class WwiseAudioTest : public nibtest::PlayerTest {
protected:
    // Load is left to the tests, since some of them look at the module before its groups exist.
    // The initializer object and the module are both in place before the host is initialized.
    WwiseAudioTest() {
        initializer = engine::SceneObject::Create("initializer");
        initializer->AddComponent<audio::Initializer>();
        env = std::make_unique<MirelFramework::MirelEnv>("Mirel");
        module = std::make_shared<WwiseAudio>();
        env->AddModule<IMirelAudio>(module);
        env->Initialize(engine::SceneObject::Create("root").get());
        module->SetWwiseFilePath("Assets/GameRes/Wwise/Init.prefab", "banks");
    }
    ~WwiseAudioTest() override {
        // C++ runs this body before it destroys the members and the base fixture, so the host
        // shuts down while the module, the initializer and the player are still there.
        env->Shutdown();
        env.reset();
    }

    // Updates the host only. The length of a sound runs out with player.Step, so a test that needs
    // both has to call both.
    void Pass() { env->Update(0.1f); }
    std::shared_ptr<WwiseAudioState> Play(const std::string& evt, const std::string& group, bool loop,
                                          int times = 0, float time = 0.0f) {
        // The parameters come from a pool and go back to it when the state is released, so a
        // caller must not go on using them after that.
        auto params = MirelRef::Spawn<AudioParams>();
        params->IsLoop = loop;
        params->Times = times;
        params->Time = time;
        return std::dynamic_pointer_cast<WwiseAudioState>(module->Play(evt, group, params));
    }
    audio::GameObjectId GroupObject(int index) const {
        return audio::IdOf(*module->Groups().at(index)->emiterGo);
    }
    float BusVolume(int index) const {
        // A group's emitter and listener are the same object, so one id is given for both.
        return SoundEngine::OutputBusVolume(GroupObject(index), GroupObject(index));
    }
    std::size_t PooledStates() const { return MirelRef::PoolOf(typeid(WwiseAudioState)).Count(); }

    std::shared_ptr<engine::SceneObject> initializer;
    std::unique_ptr<MirelFramework::MirelEnv> env;
    std::shared_ptr<WwiseAudio> module;
};

TEST_F(WwiseAudioTest, LoadMakesTheTwoGroupsWithTheirOwnListeners) {
    EXPECT_EQ(module->ModuleName(), "MirelWwiseAudio");
    EXPECT_FALSE(module->AutoLoad());
    // Logged while the host was being set up, because no resource module was added; Load works all
    // the same.
    EXPECT_TRUE(log.Contains("Env not provide a IMirelRes Module"));
    module->Load();
    // Index 0 is Music and index 1 is Effect, and the bus volume checks further down rely on that
    // order.
    ASSERT_EQ(module->Groups().size(), 2u);
    const std::pair<const char*, const char*> expected[] = {{"Music", "rtpc_bgm_volume"},
                                                            {"Effect", "rtpc_sfx_volume"}};
    for (int i = 0; i < 2; ++i) {
        const auto& group = *module->Groups()[i];
        EXPECT_EQ(group.Name, expected[i].first);
        EXPECT_EQ(group.RTPC_Bus_Volumn, expected[i].second);
        EXPECT_EQ(group.emiterGo.Get(), group.listenerGo.Get());
        EXPECT_EQ(&group.emiterGo->GetTransform().Parent()->Owner(), module->RootObject());
        ASSERT_TRUE(group.listener);
        EXPECT_FALSE(group.listener->IsDefaultListener());
        EXPECT_GE(group.listener->ListenerId(), 1u);
        EXPECT_LE(group.listener->ListenerId(), 999u);
        EXPECT_TRUE(SoundEngine::IsListener(GroupObject(i)));
        EXPECT_FALSE(SoundEngine::UsesDefaultListeners(GroupObject(i)));
        EXPECT_FALSE(SoundEngine::IsEnvironmentAware(GroupObject(i)));
    }
    EXPECT_EQ(SoundEngine::BasePaths(), std::vector<std::string>{"banks"});
}

TEST_F(WwiseAudioTest, LoopWithTimesThreePostsThreeTimesThenStops) {
    module->Load();
    auto state = Play("Play_bgm", "Music", true, 3);
    // Play made the first post, and each end in this loop makes one more, which gives 1 + 2 = 3.
    // The end that follows finds three plays counted and finishes the state instead of posting
    // again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SoundEngine::EndEvent(state->PlayingId()));
        EXPECT_FALSE(state->IsFinish());
    }
    ASSERT_EQ(SoundEngine::Posts().size(), 3u);
    // A repeat names the playing id of the post before it, which links the repeats of one sound
    // together.
    EXPECT_EQ(SoundEngine::Posts()[2].reusedId, SoundEngine::Posts()[1].playingId);
    ASSERT_TRUE(SoundEngine::EndEvent(state->PlayingId()));
    EXPECT_TRUE(state->IsFinish());
    EXPECT_EQ(state->PlayedTimes(), 3);
    EXPECT_EQ(SoundEngine::Posts().size(), 3u);
    EXPECT_EQ(SoundEngine::PlayingCount(), 0);
}

TEST_F(WwiseAudioTest, LoopWithoutALimitRepeatsUntilStopped) {
    module->Load();
    // Zero and a negative count both mean no limit, so the first post and ten repeats make 11. The
    // record keeps the posts of the first round, hence the subtraction of before.
    for (int times : {0, -1}) {
        SCOPED_TRACE(times);
        const std::size_t before = SoundEngine::Posts().size();
        auto state = Play("Play_loop", "Effect", true, times);
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(SoundEngine::EndEvent(state->PlayingId()));
        }
        EXPECT_FALSE(state->IsFinish());
        EXPECT_EQ(SoundEngine::Posts().size() - before, 11u);
        // Taken before Stop, so the last check does not depend on what the state reports
        // afterwards.
        const auto id = state->PlayingId();
        state->Stop();
        EXPECT_TRUE(state->IsFinish());
        EXPECT_FALSE(SoundEngine::IsPlaying(id));
    }
}

TEST_F(WwiseAudioTest, OneShotEndsWithItsLengthAndIsReleasedAtThePassAfter) {
    SoundEngine::SetEventLength("Play_hit", 0.25);
    module->Load();
    auto state = Play("Play_hit", "Effect", false);
    state->SetVolumn(0.5f);
    // This pass takes the state into the module's list. The three steps make 0.3 s, more than the
    // length of 0.25 s, and finish it, but it stays listed until the next pass releases it.
    Pass();
    player.Step(0.1, 3);
    EXPECT_TRUE(state->IsFinish());
    EXPECT_EQ(module->States().size(), 1u);
    Pass();
    EXPECT_TRUE(module->States().empty());
    EXPECT_EQ(PooledStates(), 1u);
    // The pooled state comes back reset, and its parameters are back in their pool.
    EXPECT_EQ(state->Volumn(), 1.0f);
    EXPECT_EQ(state->PlayedTimes(), 0);
    EXPECT_EQ(state->Params(), nullptr);
    // The pool can hand out the very parameters used above, whose Times was 0. Reading -1 shows
    // that no setting passes from one sound to the next.
    auto params = MirelRef::Spawn<AudioParams>();
    EXPECT_EQ(params->Times, -1);
    EXPECT_EQ(params->Volumn, 1.0f);
}

TEST_F(WwiseAudioTest, StartOffsetSeeksInWholeMilliseconds) {
    module->Load();
    auto state = Play("Play_bgm", "Music", false, 0, 1.25f);
    // An offset of 0 makes no seek at all, so the one on record is the first sound's 1.25 s,
    // turned into 1250 ms.
    Play("Play_other", "Music", false);
    ASSERT_EQ(SoundEngine::Seeks().size(), 1u);
    EXPECT_EQ(SoundEngine::Seeks()[0].positionMs, 1250);
    EXPECT_EQ(SoundEngine::Seeks()[0].playingId, state->PlayingId());
    EXPECT_TRUE(log.Contains(LogKind::Info, "1250 ms"));
}

TEST_F(WwiseAudioTest, BusVolumeFollowsVolumnAndMute) {
    module->Load();
    auto state = Play("Play_hit", "Effect", false);
    // The level is 0.7 at the state's full volume, and SetVolumn scales it: 0.7 * 0.5 = 0.35. Mute
    // brings it to 0 without losing the 0.5, so unmuting returns to 0.35.
    EXPECT_FLOAT_EQ(BusVolume(1), 0.7f);
    state->SetVolumn(0.5f);
    EXPECT_FLOAT_EQ(BusVolume(1), 0.35f);
    state->Mute(true);
    EXPECT_FLOAT_EQ(BusVolume(1), 0.0f);
    state->Mute(false);
    EXPECT_FLOAT_EQ(BusVolume(1), 0.35f);

    // Muting a group writes its RTPC, 0 for muted and 100 for audible. The bus level is worked out
    // by the state, so it follows only when the state does so again.
    module->MuteGroup("Effect", true);
    EXPECT_EQ(SoundEngine::GetRTPCValue("rtpc_sfx_volume", audio::kGlobalObject, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(BusVolume(1), 0.35f); // until the state's next refresh
    state->RefreshVolumn();
    EXPECT_FLOAT_EQ(BusVolume(1), 0.0f);
    module->MuteGroup("Effect", false);
    EXPECT_EQ(SoundEngine::GetRTPCValue("rtpc_sfx_volume"), 100.0f);
    module->MuteGroup("Music", true);
    EXPECT_EQ(SoundEngine::GetRTPCValue("rtpc_bgm_volume", audio::kGlobalObject, -1.0f), 0.0f);

    module->MuteGroup("Voice", true);
    EXPECT_TRUE(log.Contains(LogKind::Error, "there is no group named Voice"));
}

TEST_F(WwiseAudioTest, RetainedStateOutlivesItsFinishUntilEveryRelease) {
    module->Load();
    auto state = Play("Play_hit", "Effect", false);
    // Two retains need two releases. After Stop and one release the count is 1, so the finished
    // state stays listed through two passes; it goes at the first pass after the count has reached
    // 0.
    state->Retain();
    state->Retain();
    Pass();
    state->Stop();
    state->Release();
    Pass();
    Pass();
    ASSERT_EQ(module->States().size(), 1u);
    EXPECT_EQ(state->RefCnt(), 1);
    state->Release();
    state->Release(); // one too many: a warning, the count stays at zero
    EXPECT_EQ(state->RefCnt(), 0);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "released more often than retained"));
    Pass();
    EXPECT_TRUE(module->States().empty());
    EXPECT_EQ(PooledStates(), 1u);
}

TEST_F(WwiseAudioTest, StopEffectSparesSoundsPostedSinceTheLastPass) {
    module->Load();
    auto early = Play("Play_hit", "Effect", false);
    // The pass separates the two sounds: early is in the module's list by now, while late is
    // posted after it and is not yet seen by StopEffect. One more pass makes late reachable too.
    Pass();
    auto late = Play("Play_hit", "Effect", false);
    module->StopEffect("Play_hit");
    EXPECT_TRUE(early->IsFinish());
    EXPECT_FALSE(late->IsFinish());
    EXPECT_TRUE(SoundEngine::IsPlaying(late->PlayingId()));
    Pass();
    module->StopEffect("Play_hit");
    EXPECT_TRUE(late->IsFinish());
}

TEST_F(WwiseAudioTest, PlayWithoutTheGroupReturnsAFinishedStateReleasedAtTheNextPass) {
    // Before Load even the name Effect finds no group, and after it Voice still does not. In both
    // cases the caller gets a finished state with playing id 0 instead of null, and nothing is
    // posted.
    auto beforeLoad = Play("Play_hit", "Effect", false);
    module->Load();
    auto unknown = Play("Play_hit", "Voice", true);
    for (const auto& state : {beforeLoad, unknown}) {
        EXPECT_TRUE(state->IsFinish());
        EXPECT_EQ(state->PlayingId(), 0u);
    }
    EXPECT_TRUE(SoundEngine::Posts().empty());
    EXPECT_EQ(log.Count(LogKind::Error, "there is no group named Effect"), 1u);
    EXPECT_EQ(log.Count(LogKind::Error, "there is no group named Voice"), 1u);
    Pass();
    EXPECT_TRUE(module->States().empty());
    EXPECT_EQ(PooledStates(), 2u);
}

TEST_F(WwiseAudioTest, AFailedPostFinishesAtOnceAndIsReleasedAfterItJoinsTheList) {
    module->Load();
    // The empty event name makes the post fail. Although the sound is set to loop, the state
    // finishes at once and no repeat is tried, as the single warning shows.
    auto state = Play("", "Effect", true);
    EXPECT_TRUE(state->IsFinish());
    EXPECT_EQ(state->PlayingId(), 0u);
    EXPECT_EQ(log.Count(LogKind::Warning, "posting \"\" failed; the sound is finished"), 1u);
    // Gives the state one pass to join the list and one to be released from it.
    Pass();
    Pass();
    EXPECT_TRUE(module->States().empty());
    EXPECT_EQ(PooledStates(), 1u);
}

TEST_F(WwiseAudioTest, PauseAndResumeRunOnThePlayingEvent) {
    module->Load();
    auto state = Play("Play_bgm", "Music", false);
    state->Pause(true);
    EXPECT_TRUE(state->IsPause());
    EXPECT_TRUE(SoundEngine::IsPaused(state->PlayingId()));
    state->Pause(false);
    EXPECT_FALSE(SoundEngine::IsPaused(state->PlayingId()));
    // The engine records actions in order, so the last one is the resume. It takes effect at once,
    // with a transition of 0 ms.
    const auto& action = SoundEngine::Actions().back();
    EXPECT_EQ(action.action, audio::ActionOnEvent::Resume);
    EXPECT_EQ(action.transitionMs, 0);
    EXPECT_EQ(action.curve, audio::CurveInterpolation::Constant);

    // Suspend and Wakeup act on the whole sound engine, whereas Pause above touched a single
    // playing event.
    module->Suspend();
    EXPECT_TRUE(SoundEngine::IsSuspended());
    module->Wakeup();
    EXPECT_FALSE(SoundEngine::IsSuspended());
    module->SetRTPCValue("rtpc_any", 3.0f);
    EXPECT_EQ(SoundEngine::GetRTPCValue("rtpc_any"), 3.0f);
}

TEST(WwiseConfigTest, BankTagIsTheFirstMatch) {
    MirelFramework::Audio::Wwise::WwiseConfig config;
    EXPECT_EQ(config.DLCPath, "GameRes/Audio");
    // Two entries share a name. The lookup goes through the list in order, so "dlc1" hides "dlc2",
    // and a name that is not listed gives nullopt rather than an empty tag.
    config.items = {{"Music", "dlc1"}, {"Music", "dlc2"}};
    EXPECT_EQ(config.GetBankTag("Music"), "dlc1");
    EXPECT_EQ(config.GetBankTag("Sfx"), std::nullopt);
}

TEST_F(WwiseAudioTest, AudioChannelMakesOneTwoDimensionalSource) {
    auto go = engine::SceneObject::Create("channel");
    auto* channel = go->AddComponent<MirelFramework::Audio::AudioChannel>();
    channel->Initialize();
    // Initialize may be called again on a channel that is already set up, and the source is still
    // there afterwards.
    channel->Initialize();
    ASSERT_NE(channel->Source(), nullptr);
    EXPECT_EQ(channel->Source()->spatialBlend, 0.0f);
    channel->Source()->clip = "click";
    channel->Source()->Play();
    // Reset stops playback and clears the clip but keeps the source, which the checks below still
    // read.
    channel->Reset();
    EXPECT_TRUE(channel->Source()->clip.empty());
    EXPECT_FALSE(channel->Source()->IsPlaying());
}

} // namespace
