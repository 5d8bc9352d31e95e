/*
 * Checks the clip and transform classes as scripts see them, by evaluating snippets and comparing
 * the joined results as text. A test-only binding supplies an encoded clip, and each test gets its
 * own runtime with a loader that finds no modules. Names declared in one snippet stay visible to
 * later ones in the same test, so the order of evaluations matters. Script errors reported to the
 * runtime's handler are collected and must be absent at the end.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clipcodec/clip_encoder.h"
#include "platform/engine/resources.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

// Hands scripts a text asset holding the three-bone clip with two blend shapes.
struct ClipAssets {
    // Each call encodes the clip anew and returns a separate asset. Looping is switched on so that
    // the script test can tell it from the default.
    static std::shared_ptr<engine::TextAsset> Walk() {
        clipcodec::ClipSource source = nibtest::ThreeBoneClip();
        source.isLooping = true;
        source.blendShapes = {{0, 1, 0.5f}, {0.25f}};
        const std::vector<std::uint8_t> bytes = clipcodec::EncodeClip(source);
        return std::make_shared<engine::TextAsset>("walk", std::string(bytes.begin(), bytes.end()));
    }
};

// Registered beside the real bindings, so the runtimes made in SetUp offer it to scripts as
// Test.ClipAssets.
NIB_SCRIPT_BINDINGS(RegisterClipAssetsForTests) {
    script::Class<ClipAssets>("Test.ClipAssets").StaticProperty("walk", &ClipAssets::Walk);
}

// Finds no file at all, which is enough because the tests pass their code as strings.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class AclBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }

    std::string Eval(const std::string& code) { return runtime->Eval<std::string>(code, "test.js"); }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(AclBindingsTest, ScriptsMakeClipsFromTextAssetsAndSampleThem) {
    EXPECT_EQ(
        Eval("const clip = new ACLAnimationClip(Test.ClipAssets.walk);"
             "clip.wrapMode = 4;"
             "[clip.IsValid, clip.name, clip.duration, clip.boneCount, clip.blendShapeCount, clip.wrapMode,"
             " clip.isLooping, new ACLAnimationClip().IsValid].join()"),
        "true,walk,1,3,2,4,true,false");
    // The second SamplePose adds to the first: x is 0.5 at time 0.25 plus 1 at time 0.5, giving
    // 1.5, and the scale is 1 + 1 without a scale block. A weight of 2 doubles the shapes 0.5 and
    // 0.25 to 1 and 0.5, while the third entry stays 7.
    EXPECT_EQ(
        Eval("const pose = [TransformQvvs.zero, TransformQvvs.zero, TransformQvvs.zero];"
             "clip.SamplePose(pose, 0.25, 1, true, AclBridge.KeyframeInterpolationMode.Interpolate);"
             "clip.SamplePose(pose, 0.5, 1, false, AclBridge.KeyframeInterpolationMode.Floor);"
             "const shapes = [7, 7, 7];"
             "clip.SampleBlendShapes(shapes, 0.25, 2, true, AclBridge.KeyframeInterpolationMode.Interpolate);"
             "[pose[0].position.x, pose[1].stretch.y, pose[2].scale, shapes.join(' ')].join()"),
        "1.5,3.5,2,1 0.5 7");
    EXPECT_EQ(Eval("clip.Dispose(); clip.Dispose(); String(clip.IsValid)"), "false");
    // The message part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AclBindingsTest, ScriptsComputeWithTransformQvvs) {
    // The operators take the world index from the right operand, so the sum loses a's 3 and shows
    // 0. Rotation w is 1 + 2 = 3 in the sum and 3 - 1 = 2 after subtracting identity. A transform
    // made without arguments has scale 0, unlike one made from position and rotation, whose scale
    // is 1.
    EXPECT_EQ(Eval("const a = new TransformQvvs({x: 1, y: 2, z: 3}, {x: 0, y: 0, z: 0, w: 1});"
                   "a.worldIndex = 3;"
                   "const b = TransformQvvs.op_Multiply(TransformQvvs.identity, 2);"
                   "const sum = TransformQvvs.op_Addition(a, b);"
                   "const difference = TransformQvvs.op_Subtraction(sum, TransformQvvs.identity);"
                   "[sum.ToString(), difference.rotation.w, difference.worldIndex, new "
                   "TransformQvvs().scale].join('|')"),
              "TransformQvvs: float3(1f, 2f, 3f) quaternion(0f, 0f, 0f, 3f) 3 float3(3f, 3f, 3f) 0|2|0|0");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
