/*
 * Checks curve evaluation, the lookup of curves by template and name, the module that loads a
 * curve template from a packed asset, and a tween that moves an object along two curves. The
 * lookup tests build the object tree in code, with the manager added last so that it collects what
 * is already there. The module tests go through the asset path instead: pack a prefab text,
 * initialise the package, then start the host with the path set. The tween test needs no host and
 * is driven by player steps alone.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/res/imirel_res.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/assets/resource_package.h"

#include "platform/engine/scene_object.h"
#include "presentation/curve/anim_curve_manager.h"
#include "presentation/curve/do_tween_extension.h"
#include "presentation/curve/mirel_curve.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/presentation/host_fixture.h"

namespace {

using engine::AnimationCurve;
using engine::LogKind;
using engine::SceneObject;
using MirelFramework::AnimCurveData;
using MirelFramework::AnimCurveManager;
using MirelFramework::AnimCurveTemplate;

class CurveTest : public nibtest::HostTest {
protected:
    // A curve object template: root / families / curves; the manager is added last so it wakes
    // over the whole tree.
    std::shared_ptr<SceneObject>
    BuildTemplate(const std::vector<std::pair<std::string, std::vector<std::string>>>& families) {
        // The families come as a vector of pairs rather than a map because the duplicate tests
        // need repeated names and a fixed order.
        auto root = SceneObject::Create("curves");
        for (const auto& [family, curves] : families) {
            auto f = SceneObject::Create(family, root.get());
            f->AddComponent<AnimCurveTemplate>();
            for (const auto& name : curves) {
                auto c = SceneObject::Create(name, f.get());
                // A straight line from (0, 0) to (1, 1), so a curve built here evaluates to its
                // input.
                c->AddComponent<AnimCurveData>()->m_curve = AnimCurveData().m_curve =
                    AnimationCurve::Linear(0, 0, 1, 1);
            }
        }
        root->AddComponent<AnimCurveManager>();
        return root;
    }
};

TEST_F(CurveTest, EvaluateAppliesMultiplierAndOffset) {
    struct Case {
        float mul;
        float add;
        float expected;
    };
    AnimCurveData data;
    data.m_curve = AnimationCurve::Linear(0, 0, 1, 1);
    // The multiplier comes first, then the offset: 0.25 * 2 + 0.5 = 1.0. Adding first would give
    // (0.25 + 0.5) * 2 = 1.5.
    for (const Case c : {Case{1, 0, 0.25f}, Case{2, 0.5f, 1.0f}}) {
        data.m_mul = c.mul;
        data.m_add = c.add;
        EXPECT_EQ(data.Evaluate(0.25f), c.expected);
    }
}

TEST_F(CurveTest, ManagerFindsTemplatesAndCurvesByNameAndLogsMissingOnes) {
    auto root = BuildTemplate({{"ui", {"pop", "fade"}}, {"fx", {"shake"}}});
    auto* mgr = root->GetComponent<AnimCurveManager>();
    EXPECT_EQ(AnimCurveManager::Current(), mgr);
    ASSERT_NE(mgr->GetTemplate("ui"), nullptr);
    ASSERT_NE(mgr->GetTemplate("ui")->getCurve("fade"), nullptr);
    EXPECT_EQ(mgr->GetTemplate("ui")->getCurve("fade")->Owner().Name(), "fade");
    EXPECT_EQ(mgr->GetTemplate("missing"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "[AnimCurveTemplate] 没有找到这个曲线模板"), 1u);
    // "pop" exists, but only under "ui": curve names are looked up within their own template. The
    // failed lookup returns null and logs one error.
    EXPECT_EQ(mgr->GetTemplate("fx")->getCurve("pop"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "[AnimCurveData] 没有找到这个曲线"), 1u);
    // Destroying the manager's object also clears Current, so no stale manager is left behind.
    engine::DestroyImmediate(root.get());
    EXPECT_EQ(AnimCurveManager::Current(), nullptr);
}

TEST_F(CurveTest, DuplicateNamesWhileWakingLogAndStopRegistering) {
    // "late" has to follow the repeated name: the second "ui" ends the registration, which leaves
    // "late" unknown while "ui" can still be found.
    auto root = BuildTemplate({{"ui", {"pop"}}, {"ui", {"fade"}}, {"late", {"x"}}});
    auto* mgr = root->GetComponent<AnimCurveManager>();
    EXPECT_TRUE(log.Contains(LogKind::Error, "Key: ui"));
    EXPECT_NE(mgr->GetTemplate("ui"), nullptr);
    EXPECT_EQ(mgr->GetTemplate("late"), nullptr);

    // A repeated curve name inside one template ends the outer pass too, so the template "after"
    // is missing. The manager is read from its own object, as the first tree is still alive.
    auto dupCurves = BuildTemplate({{"fx", {"a", "a"}}, {"after", {"b"}}});
    EXPECT_TRUE(log.Contains(LogKind::Error, "Key: a"));
    EXPECT_EQ(dupCurves->GetComponent<AnimCurveManager>()->GetTemplate("after"), nullptr);
}

// The host with the resource module over a packed fixture package. The package is initialised
// before the host starts: the curve module loads its template synchronously at start.
class CurveModuleTest : public CurveTest {
protected:
    CurveModuleTest() { assets::AssetSystem::Initialize(); }
    // Stops the host in this destructor body because dir is destroyed right after it, while the
    // base fixture is torn down only later.
    ~CurveModuleTest() override { StopHost(); }

    // Packs the template text under kPath and makes the package the default one.
    void Pack(const std::string& templateText) {
        // kPath starts with "Assets/", so the text lands below src/Assets, the folder packed next.
        dir.Write("src/" + kPath, templateText);
        assets::PackOptions options;
        options.packTime = 5;
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        auto package = assets::AssetSystem::CreatePackage("DefaultPackage");
        // The built-in root must be the folder PackContent has just written to.
        assets::HostPlayModeParameters parameters;
        parameters.buildinRootDirectory = dir / "streaming";
        parameters.sandboxRootDirectory = dir / "sandbox";
        auto op = package->InitializeAsync(std::move(parameters));
        // One step lets the initialisation finish. If it failed, the ASSERT leaves only Pack, not
        // the calling test, and no default package is set.
        player.Step();
        ASSERT_TRUE(op->Succeeded()) << op->Error();
        assets::AssetSystem::SetDefaultPackage(package);
    }
    // Starts the host with the resource module and the curve module's path set to path.
    void Start(const std::string& path) {
        // The hook captures path by reference, so it is good only for the StartHost call in this
        // function. A test that starts the host again has to assign a new hook first.
        beforeInitialize = [&] {
            env->AddModule<MirelFramework::IMirelRes>(
                std::make_shared<MirelFramework::YooAssetSupport::YooAssetRes>(false, "1.0"));
            curve->SetPath(path);
        };
        StartHost(1080, 1920);
    }

    static inline const std::string kPath = "Assets/GameRes/Curves/Curves.prefab";
    nibtest::TempDir dir;
};

TEST_F(CurveModuleTest, LoadsTheTemplateAtItsPathUnderItsRoot) {
    Pack(R"({"name": "Curves", "components": [{"type": "AnimCurveManager"}],
             "children": [{"name": "ui", "components": [{"type": "AnimCurveTemplate"}],
                           "children": [{"name": "pop", "components": [{"type": "AnimCurveData"}]}]}]})");
    Start(kPath);
    auto* mgr = curve->GetMgr();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->Owner().Parent(), &curve->Root()->Owner());
    EXPECT_EQ(curve->Root()->Owner().Parent(), env->Root());
    EXPECT_EQ(AnimCurveManager::Current(), mgr);
    // The suffix shows that the manager sits on an instance of the prefab, not on the loaded
    // asset.
    EXPECT_EQ(mgr->Owner().Name(), "Curves(Clone)");
    EXPECT_EQ(curve->ModuleName(), "MirelCurve");
}

TEST_F(CurveModuleTest, AMissingAssetOrResourceModuleLogsAndLeavesNoManager) {
    Pack(R"({"name": "Curves"})");
    Start("Assets/GameRes/Curves/Missing.prefab");
    EXPECT_EQ(curve->GetMgr(), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "[MirelCurve] no curve template at Assets/GameRes/Curves/Missing.prefab"));

    StopHost();
    // The asset at kPath is packed this time and only the resource module is left out, which leads
    // to a different message from the missing asset.
    beforeInitialize = [&] { curve->SetPath(kPath); };
    StartHost(1080, 1920);
    EXPECT_EQ(curve->GetMgr(), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "[MirelCurve] cannot load " + kPath));
}

// Having no path counts as a valid setup: no manager, and no error either.
TEST_F(CurveTest, ModuleWithoutPathHasNoManager) {
    StartHost(1080, 1920);
    EXPECT_EQ(curve->GetMgr(), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "[MirelCurve]"), 0u);
}

TEST_F(CurveTest, CurveMoveEndsAtStartPlusCurveEndsTimesDeltaAndKeepsZ) {
    auto obj = SceneObject::Create("mover");
    obj->GetTransform().SetLocalPosition({1, 2, 3});
    const AnimationCurve curveX = AnimationCurve::Linear(0, 0, 1, 2);
    const AnimationCurve curveY = AnimationCurve::EaseInOut(0, 0, 1, 0.5f);
    auto tween = MirelFramework::DoTween::DoTweenExtension::DoCurveLocalMoveDeltaOffset(
        obj->GetTransform(), curveX, curveY, {10, 20, 30}, 1.0f);
    // Two steps of 0.25 s are half of the 1 s duration. OutQuad gives 1 - 0.5 * 0.5 = 0.75, curveX
    // gives 1.5 there, and x is 1 + 1.5 * 10 = 16.
    player.Step(0.25, 2);
    // Default ease OutQuad: progress 0.75 at half time.
    EXPECT_NEAR(obj->GetTransform().LocalPosition().x, 1 + curveX.Evaluate(0.75f) * 10, 1e-4f);
    // Runs to 1.25 s, past the end, to show that the tween stops on the curves' end values: x = 1
    // + 2 * 10 = 21 and y = 2 + 0.5 * 20 = 12. The 30 given for z has no effect.
    player.Step(0.25, 3);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(obj->GetTransform().LocalPosition(), glm::vec3(1 + 2 * 10, 2 + 0.5f * 20, 3));
}

} // namespace
