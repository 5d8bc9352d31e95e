// Scripts reach the colour conversions, the 32-flag set and the application facts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/script/runtime.h"
#include "tests/support/engine/stepped_player.h"

namespace {

// Finds no module, which is enough because the scripts here are evaluated from text and import
// nothing.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class UtilBindingsTest : public nibtest::PlayerTest {
protected:
    UtilBindingsTest() {
        // Script errors are collected here, so a case has to look at the list to notice one.
        runtime.SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    // Wraps the code in an arrow function called at once, so a snippet can declare constants and
    // use return.
    std::string Eval(const std::string& code) {
        return runtime.Eval<std::string>("(() => { " + code + " })()", "util.js");
    }

    script::Runtime runtime{std::make_shared<NoModules>()};
    std::vector<std::string> errors;
};

TEST_F(UtilBindingsTest, ColoursCrossAsChannelObjectsAndTheMaskAsItsNumber) {
    // Alpha is scaled by 255 and rounded, since 128/255 has no short decimal form to compare with.
    const auto colour = [&](const std::string& expr) {
        return Eval("const c = " + expr + "; return [c.r, c.g, c.b, Math.round(c.a * 255)].join();");
    };
    EXPECT_EQ(colour("MirelFramework.ColorUtil.HTMLColorToColor('#FF000080')"), "1,0,0,128");
    EXPECT_EQ(colour("MirelFramework.ColorUtil.HexToColor(0xFFFF0000)"), "1,1,0,0");
    EXPECT_EQ(Eval("return MirelFramework.ColorUtil.ColorToHexString({ r: 1, g: 0, b: 0, a: 1 })"),
              "FFFF0000");
    // This is 0xFFFF0000 as an unsigned number; crossing as a signed one would give -65536.
    EXPECT_EQ(Eval("return String(MirelFramework.ColorUtil.ColorToHex({ r: 1, g: 0, b: 0, a: 1 }))"),
              "4294901760");
    // Adding 0 makes the script turn the mask into its number. Bit 0 is set and cleared again,
    // which leaves the sign bit alone, and 5 is binary 101, so its bit 2 is set.
    EXPECT_EQ(Eval("const m = new MirelFramework.BitMask32(); m.Set(31); m.Set(0); m.UnSet(0);"
                   "return [m + 0, m.IsSet(31), new MirelFramework.BitMask32(5).IsSet(2)].join();"),
              "-2147483648,true,true");
    // Compares the two facts with each other, so the result doesn't depend on the network state of
    // the run.
    EXPECT_EQ(Eval("return String(MirelFramework.AppCommonConfig.IsNetworkReachable === "
                   "(MirelFramework.AppCommonConfig.NetworkType !== 0))"),
              "true");
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The range error doesn't leave Eval as a C++ exception; it reaches the handler with its text
    // inside the message.
    Eval("new MirelFramework.BitMask32().Set(32)");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("32 is out of range[0-31]"), std::string::npos) << errors[0];
}

} // namespace
