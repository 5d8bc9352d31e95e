// Scripts reach the extension helpers through their bindings.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"
#include "platform/script/runtime.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine/stepped_player.h"

namespace exttest {

struct IShape {
    virtual ~IShape() = default;
};
struct Circle : IShape {};
struct Square : IShape {};

} // namespace exttest

namespace {

// Finds no module at all. The tests hand their code to Eval as text, so the runtime is given a
// loader with nothing to load.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class MirelExtensionBindingsTest : public nibtest::PlayerTest {
protected:
    MirelExtensionBindingsTest() {
        // Script errors are collected in this list for the tests to check. The handler is set in
        // the constructor body, when errors, declared after runtime, already exists.
        runtime.SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }

    script::Runtime runtime{std::make_shared<NoModules>()};
    std::vector<std::string> errors;
};

TEST_F(MirelExtensionBindingsTest, ToTimeStampTakesAScriptDateAndCutsTheSecondsTowardZero) {
    const auto stamp = [&](const std::string& date) {
        return runtime.Eval<double>("MirelFramework.MirelExtension.ToTimeStamp(" + date + ")", "stamp.js");
    };
    // Script months count from 0, so 1 is February. Further down, 1900 ms are cut to 1 and -1900
    // ms to -1, where rounding down would give -2.
    EXPECT_EQ(stamp("new Date(Date.UTC(2024, 1, 29, 12))"), 1709208000);
    EXPECT_EQ(stamp("new Date(1900)"), 1);
    EXPECT_EQ(stamp("new Date(-1900)"), -1);
    EXPECT_EQ(stamp("new Date(8.64e15)"), 8.64e12);
    // The message with errors.front() is evaluated only when the expectation fails, so it is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_FALSE(runtime.Eval("MirelFramework.MirelExtension.ToTimeStamp(new Date(NaN))", "invalid.js"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the date is not valid"), std::string::npos) << errors[0];
}

TEST_F(MirelExtensionBindingsTest, ToDateTimeGivesTheScriptDateOfTheSecondsAndRefusesOnesNoDateHolds) {
    EXPECT_EQ(runtime.Eval<std::string>("MirelFramework.MirelExtension.ToDateTime(1709208000).toISOString()",
                                        "date.js"),
              "2024-02-29T12:00:00.000Z");
    // A negative value must survive both directions: -61 becomes a date of -61000 ms and comes
    // back as -61.
    EXPECT_EQ(runtime.Eval<double>(
                  "const E = MirelFramework.MirelExtension; E.ToTimeStamp(E.ToDateTime(-61))", "round.js"),
              -61);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // One second past the limit of 8.64e12, so no script Date can hold it and an error is
    // reported.
    runtime.Eval("MirelFramework.MirelExtension.ToDateTime(8.64e12 + 1)", "far.js");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("outside the range of a date"), std::string::npos) << errors[0];
}

TEST_F(MirelExtensionBindingsTest, RebuildsTheLayoutAndGivesTheWorldCornersOfAUiRectangle) {
    auto panel = engine::SceneObject::Create("panel");
    panel->GetTransform().SetLocalPosition({10.0f, 20.0f, 0.0f});
    auto* rect = panel->AddComponent<engine::ui::RectTransform>();
    // The size spreads evenly around the position, so x runs from 10-100 to 10+100 and y from
    // 20-50 to 20+50.
    rect->SetSizeDelta({200.0f, 100.0f});

    // The script evaluates to a function that C++ then calls with a real rectangle. Both helpers
    // accept null: it rebuilds nothing, which leaves the count at 1, and it gives an empty corner
    // list.
    const auto use = runtime.Eval<script::Function<std::string(engine::ui::RectTransform*)>>(
        "(rect) => { const E = MirelFramework.MirelExtension;"
        " E.ForceRebuildLayout(rect); E.ForceRebuildLayout(null);"
        " const corners = E.WorldCorners(rect).map((c) => `${c.x},${c.y},${c.z}`).join(' ');"
        " return corners + ' | ' + E.WorldCorners(null).length; }",
        "rect.js");
    // Clockwise from the bottom left.
    EXPECT_EQ(use(rect), "-90,-30,0 -90,70,0 110,70,0 110,-30,0 | 0");
    EXPECT_EQ(rect->LayoutRebuilds(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MirelExtensionBindingsTest, TypeScansTakeAndGiveRegisteredTypeNames) {
    engine::TypeRegistry::Register<exttest::IShape>("exttest.IShape");
    engine::TypeRegistry::Register<exttest::Circle, exttest::IShape>("exttest.Circle");
    engine::TypeRegistry::Register<exttest::Square, exttest::IShape>("exttest.Square");
    const auto eval = [&](const std::string& code) { return runtime.Eval<std::string>(code, "types.js"); };

    // The base counts among its own extensions unless it is excluded; here the second argument
    // leaves out Square alone.
    EXPECT_EQ(
        eval("MirelFramework.MirelExtension.GetAllExtendsOf('exttest.IShape', ['exttest.Square']).join()"),
        "exttest.IShape,exttest.Circle");
    // With a list as first argument the candidates come from it: its order is kept, and the
    // repeated Square appears once.
    EXPECT_EQ(eval("MirelFramework.MirelExtension.GetAllExtendsOf("
                   "['exttest.Square', 'exttest.Circle', 'exttest.Square'], 'exttest.IShape').join()"),
              "exttest.Square,exttest.Circle");
    EXPECT_EQ(eval("MirelFramework.MirelExtension.GetAllTypes(['exttest']).join()"),
              "exttest.IShape,exttest.Circle,exttest.Square");
    EXPECT_EQ(eval("String(MirelFramework.MirelExtension.GetAllTypes().includes('exttest.Circle'))"), "true");
    EXPECT_TRUE(errors.empty()) << errors.front();

    // An unregistered name is reported as an error that quotes it, so a misspelt type does not
    // pass for one without extensions.
    runtime.Eval("MirelFramework.MirelExtension.GetAllExtendsOf('exttest.Triangle')", "unknown.js");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no type is registered as \"exttest.Triangle\""), std::string::npos)
        << errors[0];
}

} // namespace
