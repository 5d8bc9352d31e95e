/*
 * Builds small playable graphs and steps the player to check what a mixer records about its
 * inputs, and how typed playable handles behave. Clip playables feed numbered mixer inputs, and
 * the mixer feeds an output bound to an animator. Once the graph plays, each frame step advances
 * the clips by their speed and evaluates the mixer, which keeps the latest clip, time and weight
 * per input.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_clip_playable.h"
#include "platform/anim/animation_mixer_playable.h"
#include "platform/anim/animation_playable_output.h"
#include "platform/anim/animator.h"
#include "platform/anim/playable_graph.h"
#include "platform/anim/script_playable.h"
#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::AnimationClip;
using engine::AnimationClipPlayable;
using engine::AnimationMixerPlayable;
using engine::Playable;
using engine::PlayableGraph;
using engine::WrapMode;

using AnimationMixerPlayableTest = nibtest::PlayerTest;

TEST_F(AnimationMixerPlayableTest, RecordsEachEvaluationsClipTimeAndWeightPerInput) {
    auto object = engine::SceneObject::Create("character");
    auto* animator = object->AddComponent<engine::Animator>();
    PlayableGraph graph = PlayableGraph::Create("character");
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop, true);
    auto wave = std::make_shared<AnimationClip>("wave", 2.0f, WrapMode::Once);
    // Input 1 is left unconnected on purpose, so the record has to show a gap in the middle and
    // not close it up.
    auto mixer = AnimationMixerPlayable::Create(graph, 3);
    auto walking = AnimationClipPlayable::Create(graph, walk);
    auto waving = AnimationClipPlayable::Create(graph, wave);
    graph.Connect(walking, 0, mixer, 0);
    graph.Connect(waving, 0, mixer, 2);
    mixer.SetInputWeight(0, 0.25f);
    mixer.SetInputWeight(2, 0.75f);
    waving.SetSpeed(0.5);
    auto output = engine::AnimationPlayableOutput::Create(graph, "Animation", animator);
    output.SetSourcePlayable(mixer);
    EXPECT_EQ(output.GetTarget(), animator);
    EXPECT_TRUE(mixer.GetEvaluatedInputs().empty());

    graph.Play();
    player.Step(0.25);
    // Pausing and reweighting between the two steps separates the latest evaluation from the first
    // one.
    waving.Pause();
    mixer.SetInputWeight(0, 1.0f);
    player.Step(0.25);

    const auto inputs = mixer.GetEvaluatedInputs();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].clip, walk);
    // Two steps of 0.25 at normal speed give 0.5. The waving clip moved once, 0.25 at half speed,
    // which is 0.125, and kept that time while paused.
    EXPECT_DOUBLE_EQ(inputs[0].time, 0.5);
    EXPECT_EQ(inputs[0].weight, 1.0f);
    // An empty input keeps its place, with a null clip and zero weight, so indices in the record
    // match the mixer's input numbers.
    EXPECT_EQ(inputs[1].clip, nullptr);
    EXPECT_EQ(inputs[1].weight, 0.0f);
    EXPECT_EQ(inputs[2].clip, wave);
    EXPECT_DOUBLE_EQ(inputs[2].time, 0.125) << "paused after one half-speed step";
    EXPECT_EQ(inputs[2].weight, 0.75f);
    EXPECT_EQ(mixer.GetEvaluationCount(), 2);
}

TEST_F(AnimationMixerPlayableTest, ClipPlayablesStartUnboundedWithBothIkFlagsOn) {
    PlayableGraph graph = PlayableGraph::Create();
    auto clip = AnimationClipPlayable::Create(graph, std::make_shared<AnimationClip>("idle", 3.0f));
    // The playable's duration does not follow its clip: the clip lasts 3 seconds, yet the playable
    // has no end.
    EXPECT_TRUE(std::isinf(clip.GetDuration()));
    EXPECT_TRUE(clip.GetApplyFootIK());
    EXPECT_TRUE(clip.GetApplyPlayableIK());
    clip.SetApplyFootIK(false);
    clip.SetApplyPlayableIK(false);
    EXPECT_FALSE(clip.GetApplyFootIK());
    EXPECT_FALSE(clip.GetApplyPlayableIK());
    EXPECT_EQ(clip.GetAnimationClip()->Name(), "idle");

    // The engine's playables are told apart from each other and from script playables.
    const Playable generic = clip;
    EXPECT_EQ(AnimationClipPlayable(generic), clip);
    // The braces matter: with parentheses, this statement would declare a new variable called
    // generic instead of converting the existing one.
    EXPECT_THROW(AnimationMixerPlayable{generic}, engine::InvalidOperationError);
    EXPECT_EQ(generic.GetBehaviour<engine::PlayableBehaviour>(), nullptr);
    EXPECT_THROW(AnimationClipPlayable::Create(graph, nullptr), engine::ArgumentError);
}

} // namespace
