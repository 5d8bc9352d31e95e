/*
 * Drives float tweens and sequences through stepped game time and checks values, callbacks and the
 * number of active tweens. A tween reads and writes a local variable through two lambdas, moves
 * only when the player steps, and leaves the active set when it completes.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/process_state.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::tween::Ease;
using engine::tween::Tweens;

class TweenTest : public nibtest::PlayerTest {
protected:
    // Restores the process state and the time scale after each test, since a scale of 0.5 would
    // slow later tests.
    ~TweenTest() override {
        engine::ResetProcessState();
        engine::Time::SetTimeScale(1.0f);
    }
    // A float tween of value from its current value to end.
    std::shared_ptr<engine::tween::Tweener<float>> To(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

TEST(Ease, CurvesHitTheirKnownPoints) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // InOutQuad is two half curves: at 0.25 it gives 2 * 0.25^2 = 0.125, and at 0.75 it mirrors
    // that to 1 - 0.125 = 0.875.
    const Case cases[] = {{Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
                          {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
                          {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutQuad, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::tween::Evaluate(c.ease, c.at, 1.0f), c.expected) << static_cast<int>(c.ease);
    }
    // A zero duration counts as finished and gives 1, where dividing by it would give no usable
    // number.
    EXPECT_EQ(engine::tween::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST_F(TweenTest, RunsOverGameTimeAndCompletesOnceAfterTheLastUpdate) {
    float value = 2.0f;
    std::vector<std::string> trace;
    auto t = To(value, 10.0f, 1.0f);
    t->SetEase(Ease::Linear).OnUpdate([&] { trace.push_back("u"); }).OnComplete([&] {
        trace.push_back("c");
    });
    player.Step(0.25);
    EXPECT_FLOAT_EQ(value, 4.0f); // the start value is read on the first advance
    player.Step(0.25, 3);
    EXPECT_EQ(value, 10.0f);
    // Two steps past the end must add neither an update nor a second completion to the trace.
    player.Step(0.25, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"u", "u", "u", "u", "c"}));
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    // The returned pointer is dropped at once, so the tween system itself must keep the tween
    // alive.
    To(value, 1.0f, 1.0f);
    player.Step(0.25, 2);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, IndependentUpdateIgnoresTheTimeScale) {
    float scaled = 0.0f;
    float independent = 0.0f;
    To(scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    To(independent, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0.5f);
    player.Step(0.25, 2);
    // Half a second passes in real time: at scale 0.5 the first tween sees 0.25 s, the second all
    // of it.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(independent, 0.5f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    float a = 0.0f;
    float b = 0.0f;
    int completions = 0;
    auto ta = To(a, 1.0f, 1.0f);
    auto tb = To(b, 1.0f, 1.0f);
    ta->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tb->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    player.Step(0.25);
    ta->Kill();
    tb->Kill(true);
    // Killing a tween that has already ended does nothing, so completions stays at 1.
    tb->Kill(true);
    player.Step(0.25, 4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequencePlacesTweensByAppendJoinAndInsert) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    auto seq = Tweens::NewSequence();
    // SetEase returns a reference, so shared_from_this gets back the shared pointer that the
    // sequence takes.
    seq->Append(To(a, 1.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    seq->Join(To(b, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    seq->Append(To(c, 1.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    seq->Insert(0.5f, To(d, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    int done = 0;
    seq->OnComplete([&] { ++done; });
    // a runs from 0 to 1 s, b joins it from 0 to 0.5, c follows from 1 to 2, and d is placed from
    // 0.5 to 1 without moving the end, so the total is 2 s.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1); // the parts run inside the sequence only
    player.Step(0.25, 3);                // 0.75 s
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    player.Step(0.25, 3); // 1.5 s
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(d, 1.0f);
    player.Step(0.25, 3);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(done, 1);
}

} // namespace
