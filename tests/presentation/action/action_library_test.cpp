/*
 * Exercises actions, their running states and the combinators by stepping states by hand, with no
 * manager involved. A test builds an action, calls StartAction on a target to get a state, and
 * feeds frame times to Step while it reads the target's transform or opacity and IsDone. The first
 * Step of a timed action only shows its start, whatever time it is given, so a list of frames
 * begins with one that moves nothing. Where table cases share the fixture's target, the loop puts
 * it back to its start values first.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "presentation/action/zt_action_extension.h"
#include "presentation/action/zt_combinators.h"
#include "presentation/action/zt_instant_actions.h"
#include "presentation/action/zt_interval_actions.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using namespace ZtKit::Actions;
using engine::SceneObject;

class ActionLibraryTest : public nibtest::PlayerTest {
protected:
    // gtest builds a new fixture for each test, so no position or component carries over from
    // another test.
    std::shared_ptr<SceneObject> target = SceneObject::Create("target");
    glm::vec3 Pos() const { return target->GetTransform().LocalPosition(); }
};

TEST_F(ActionLibraryTest, ZeroDurationShowsStartOnFirstFrameAndEndOnSecond) {
    // Both components must be in place before the cases run: the fade works on the group's alpha,
    // and the anchor case reads the rect.
    target->AddComponent<engine::ui::CanvasGroup>();
    auto* rect = target->AddComponent<engine::ui::RectTransform>();
    struct Case {
        const char* name;
        std::shared_ptr<ZtFiniteTimeAction> action;
        std::function<float()> progress; // 0 at the start, 1 at the end
    };
    // Each action's own range is mapped to 0..1 so that one pair of checks fits all rows. The
    // scale runs from 1 to 2, so 1 is subtracted; opacity falls from 1 to 0, so it is taken from
    // 1; the turn of 90 degrees is divided by 90.
    const Case cases[] = {
        {"move", std::make_shared<ZtMoveBy>(0.0f, glm::vec3(1, 0, 0)), [&] { return Pos().x; }},
        {"scale", std::make_shared<ZtScaleTo>(0.0f, 2.0f),
         [&] { return target->GetTransform().LocalScale().y - 1; }},
        {"fade", std::make_shared<ZtFadeTo>(0.0f, 0.0f),
         [&] { return 1 - ZtActionExtension::GetOpacity(target.get()); }},
        {"rotate", std::make_shared<ZtRotateBy>(0.0f, 0.0f, 0.0f, 90.0f),
         [&] { return target->GetTransform().LocalEulerAngles().z / 90.0f; }},
        {"anchor", std::make_shared<ZtUIAnchorPositionChangeTo>(0.0f, 1.0f, 0.0f),
         [&] { return rect->AnchoredPosition().x; }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case before StartAction reads its start values. The move, for one,
        // leaves x at 1, and the anchored position follows the transform.
        target->GetTransform().SetLocalPosition({0, 0, 0});
        target->GetTransform().SetLocalScale({1, 1, 1});
        target->GetTransform().SetLocalEulerAngles({0, 0, 0});
        ZtActionExtension::SetOpacity(target.get(), 1.0f);
        auto state = c.action->StartAction(target.get());
        state->Step(5.0f); // the first frame's time is dropped, however long
        EXPECT_NEAR(c.progress(), 0.0f, 1e-4f) << c.name;
        EXPECT_FALSE(state->IsDone()) << c.name;
        // Even a hundredth of a second is more than a duration of zero, so the second frame lands
        // on the end value with nothing in between.
        state->Step(0.01f);
        EXPECT_NEAR(c.progress(), 1.0f, 1e-4f) << c.name;
        EXPECT_TRUE(state->IsDone()) << c.name;
    }
}

TEST_F(ActionLibraryTest, CallBackFiresOnceEvenWhenUpdatedAgain) {
    int calls = 0;
    auto action = std::make_shared<ZtCallFunc>([&] { ++calls; });
    auto state = action->StartAction(target.get());
    // An instant action reports done from the start, so IsDone does not tell whether its function
    // has been called yet.
    EXPECT_TRUE(state->IsDone());
    state->Step(0.1f);
    state->Step(0.1f);
    // Update sets the progress directly, without going through time, and must not call the
    // function again either.
    state->Update(1.0f);
    EXPECT_EQ(calls, 1);
    // The once-only rule belongs to the state, not to the action: StartAction makes a fresh state,
    // and a step of 0 s is enough for its call.
    action->StartAction(target.get())->Step(0.0f); // a new run calls again
    EXPECT_EQ(calls, 2);
}

// Steps state by each frame time and records the target's position after each frame.
std::vector<glm::vec3> StepFrames(ZtActionState& state, SceneObject& target,
                                  const std::vector<float>& frames) {
    std::vector<glm::vec3> out;
    for (float dt : frames) {
        state.Step(dt);
        out.push_back(target.GetTransform().LocalPosition());
    }
    return out;
}

TEST_F(ActionLibraryTest, SequencesRunTheirPartsInTurn) {
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    struct Case {
        const char* name;
        std::shared_ptr<ZtFiniteTimeAction> action;
        // Frame i must leave the target at positions[i]. The check loop runs over the frames and
        // indexes positions, so both lists need the same length.
        std::vector<float> frames;
        std::vector<glm::vec3> positions;
        bool done;
    };
    // Time left over from one part goes to the next. With parts of 0.01 s and 1 s, the second
    // frame stands at 0.1 s in all: the first part has ended at x = 1, and the second is 0.09 s
    // in, hence y = 0.09. A repeat-forever part drops a first frame of its own when it starts
    // inside a sequence. That is why y is still 0 in the third frame of the one case and in the
    // second frame of the other.
    const std::vector<Case> cases = {
        {"one element behaves like the element",
         std::make_shared<ZtSequence>(
             std::vector<std::shared_ptr<ZtFiniteTimeAction>>{std::make_shared<ZtMoveBy>(1.0f, x)}),
         {0.1f, 0.5f, 0.5f},
         {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}},
         true},
        {"a first part shorter than a frame completes before the second starts",
         std::make_shared<ZtSequence>(std::make_shared<ZtMoveBy>(0.01f, x),
                                      std::make_shared<ZtMoveBy>(1.0f, y)),
         {0.1f, 0.1f},
         {{0, 0, 0}, {1, 0.09f, 0}},
         false},
        {"three parts fold into pairs",
         std::make_shared<ZtSequence>(std::vector<std::shared_ptr<ZtFiniteTimeAction>>{
             std::make_shared<ZtMoveBy>(1.0f, x), std::make_shared<ZtDelayTime>(1.0f),
             std::make_shared<ZtMoveBy>(1.0f, y)}),
         {0.0f, 1.0f, 1.0f, 0.5f, 0.5f},
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}},
         true},
        {"spawn of 1 s and 3 s lasts 3 s, the short part holds",
         std::make_shared<ZtSpawn>(std::make_shared<ZtMoveBy>(1.0f, x), std::make_shared<ZtMoveBy>(3.0f, y)),
         {0.0f, 1.0f, 1.0f, 1.0f},
         {{0, 0, 0}, {1, 1.0f / 3, 0}, {1, 2.0f / 3, 0}, {1, 1, 0}},
         true},
        {"a repeat-forever second part is never done",
         std::make_shared<ZtSequence>(std::make_shared<ZtMoveBy>(0.5f, x),
                                      std::make_shared<ZtRepeatForever>(std::make_shared<ZtMoveBy>(1.0f, y))),
         {0.0f, 0.5f, 0.5f, 1.0f, 1.0f},
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}},
         false},
        {"a repeat-forever first part never reaches the second",
         std::make_shared<ZtSequence>(std::make_shared<ZtRepeatForever>(std::make_shared<ZtMoveBy>(1.0f, y)),
                                      std::make_shared<ZtMoveBy>(0.5f, x)),
         {0.0f, 1.0f, 1.0f, 1.0f},
         {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
         false},
    };
    for (const Case& c : cases) {
        // ZtMoveBy moves relative to where the target stands, so without this a case would start
        // from the end of the one before and miss its listed positions.
        target->GetTransform().SetLocalPosition({0, 0, 0});
        auto state = c.action->StartAction(target.get());
        const auto got = StepFrames(*state, *target, c.frames);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.positions[i].x, 1e-4f) << c.name << " frame " << i;
            EXPECT_NEAR(got[i].y, c.positions[i].y, 1e-4f) << c.name << " frame " << i;
        }
        EXPECT_EQ(state->IsDone(), c.done) << c.name;
    }
}

TEST_F(ActionLibraryTest, RepeatForeverCarriesTheTimePastTheEndOfALoop) {
    auto action = std::make_shared<ZtRepeatForever>(std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0)));
    auto state = std::static_pointer_cast<ZtRepeatForeverState>(action->StartAction(target.get()));
    // Remembers the inner state of the first loop, so that the check below can see a new one in
    // its place.
    const auto first = state->InnerActionState;
    StepFrames(*state, *target, {0.4f, 0.4f, 0.4f, 0.4f}); // inner elapsed 0, 0.4, 0.8, 1.2
    EXPECT_NE(state->InnerActionState, first);
    // At 1.2 s the first loop ends at x = 1, and the remaining 0.2 s goes to the next inner state,
    // which puts x at 1.2. If the remainder were dropped, every loop would lose a little time and
    // the motion would lag.
    EXPECT_NEAR(state->InnerActionState->Elapsed(), 0.2f, 1e-5f);
    EXPECT_NEAR(Pos().x, 1.2f, 1e-5f);
    EXPECT_FALSE(state->IsDone());
}

TEST_F(ActionLibraryTest, TwoMoveBysOnOneTargetAddUp) {
    target->GetTransform().SetLocalPosition({5, 5, 5});
    auto a = std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0))->StartAction(target.get());
    auto b = std::make_shared<ZtMoveBy>(0.5f, glm::vec3(0, 2, 3))->StartAction(target.get());
    // After the dropped first frame, five quarter seconds make 1.25 s, past both durations, so a
    // has added its whole 1 to x and b its 2 and 3 to y and z. Both states write the same position
    // in turn; if one wrote only its own start plus progress, it would wipe out the movement of
    // the other.
    for (float dt : {0.1f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}) {
        a->Step(dt);
        b->Step(dt);
    }
    EXPECT_NEAR(Pos().x, 6.0f, 1e-5f);
    EXPECT_NEAR(Pos().y, 7.0f, 1e-5f);
    EXPECT_NEAR(Pos().z, 8.0f, 1e-5f);
}

TEST_F(ActionLibraryTest, OpacityFollowsThePrecedenceAndRecursesOnlyThroughRenderers) {
    using namespace engine::ui;
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        float read;        // GetOpacity before setting
        bool childReached; // SetOpacity reached the child sprite
    };
    // Without a "_Color" the material has no opacity to report, so the reading is 0, yet the
    // renderer's presence still makes SetOpacity go on to the children.
    auto withMaterial = [](bool hasColor) {
        auto m = std::make_shared<Material>();
        if (hasColor) {
            m->SetColor("_Color", {1, 1, 1, 0.3f});
        }
        return m;
    };
    const Case cases[] = {
        {"canvas group wins over graphic",
         [](SceneObject& o) {
             // Both components are present, so reading 0.7 shows that the group is asked first.
             // The 0.9 must still be there at the end, as setting the opacity stops at the group.
             o.AddComponent<Graphic>()->color.a = 0.9f;
             o.AddComponent<CanvasGroup>()->alpha = 0.7f;
         },
         0.7f, false},
        {"graphic", [](SceneObject& o) { o.AddComponent<Graphic>()->color.a = 0.9f; }, 0.9f, false},
        {"sprite recurses", [](SceneObject& o) { o.AddComponent<SpriteRenderer>()->color.a = 0.6f; }, 0.6f,
         true},
        {"material colour recurses",
         [&](SceneObject& o) { o.AddComponent<MeshRenderer>()->material = withMaterial(true); }, 0.3f, true},
        {"renderer without colour still recurses",
         [&](SceneObject& o) { o.AddComponent<MeshRenderer>()->material = withMaterial(false); }, 0.0f, true},
        {"nothing: children left alone", [](SceneObject&) {}, 0.0f, false},
    };
    for (const Case& c : cases) {
        auto obj = SceneObject::Create("o");
        c.build(*obj);
        auto child = SceneObject::Create("child", obj.get());
        auto* childSprite = child->AddComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(ZtActionExtension::GetOpacity(obj.get()), c.read) << c.name;
        // None of the cases reads 0.25 beforehand, so finding it on the child sprite means that
        // SetOpacity got that far.
        ZtActionExtension::SetOpacity(obj.get(), 0.25f);
        EXPECT_EQ(childSprite->color.a == 0.25f, c.childReached) << c.name;
        // The cases that read 0 have nowhere of their own to keep an opacity, so the value set
        // cannot be read back from them.
        if (c.read > 0.0f) {
            EXPECT_FLOAT_EQ(ZtActionExtension::GetOpacity(obj.get()), 0.25f) << c.name;
        }
        // Only the first case has a group, and it also has a graphic, so the graphic can be used
        // here without a null check.
        if (auto* group = obj->GetComponent<CanvasGroup>()) {
            EXPECT_FLOAT_EQ(obj->GetComponent<Graphic>()->color.a, 0.9f) << "graphic untouched";
            EXPECT_FLOAT_EQ(group->alpha, 0.25f);
        }
    }
    // A null object reads as 0, and setting its opacity does nothing; the second call passes by
    // returning normally.
    EXPECT_EQ(ZtActionExtension::GetOpacity(nullptr), 0.0f);
    ZtActionExtension::SetOpacity(nullptr, 1.0f);
}

TEST_F(ActionLibraryTest, NullOrEmptyPartsAreArgumentErrors) {
    // Declared with the base type so that the same two values fit both the pair constructors and
    // the list constructors.
    const std::shared_ptr<ZtFiniteTimeAction> ok = std::make_shared<ZtDelayTime>(1.0f);
    const std::shared_ptr<ZtFiniteTimeAction> none;
    EXPECT_THROW(ZtSequence(ok, none), engine::ArgumentError);
    EXPECT_THROW(ZtSequence(std::vector<std::shared_ptr<ZtFiniteTimeAction>>{}), engine::ArgumentError);
    EXPECT_THROW(ZtSequence(std::vector<std::shared_ptr<ZtFiniteTimeAction>>{ok, none}),
                 engine::ArgumentError);
    EXPECT_THROW(ZtSpawn(none, ok), engine::ArgumentError);
    EXPECT_THROW(ZtSpawn(std::vector<std::shared_ptr<ZtFiniteTimeAction>>{}), engine::ArgumentError);
    // The braces are needed: written with round brackets, this statement would declare a variable
    // called none instead of building an action from it.
    EXPECT_THROW(ZtRepeatForever{none}, engine::ArgumentError);
}

TEST_F(ActionLibraryTest, RotateByOnAMissingTargetLogsTwoErrorsAndStartsAtZero) {
    auto state = std::static_pointer_cast<ZtRotateByState>(
        std::make_shared<ZtRotateBy>(1.0f, 0.0f, 0.0f, 90.0f)->StartAction(nullptr));
    // Nothing has been stepped yet, so both errors come from StartAction. A state is returned all
    // the same, and it runs its time to the end without a target.
    EXPECT_EQ(log.OfKind(engine::LogKind::Error).size(), 2u);
    EXPECT_EQ(state->StartAngleZ, 0.0f);
    state->Step(0.0f);
    state->Step(1.0f); // nothing to move; no crash
    EXPECT_TRUE(state->IsDone());
}

} // namespace
