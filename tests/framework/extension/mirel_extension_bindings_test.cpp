// Scripts reach the extension helpers through their bindings.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/script/runtime.h"

namespace {

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST(MirelExtensionBindings, ToTimeStampTakesAScriptDateAndCutsTheSecondsTowardZero) {
    std::vector<std::string> errors;
    script::Runtime runtime(std::make_shared<NoModules>());
    runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
    const auto stamp = [&](const std::string& date) {
        return runtime.Eval<double>("MirelFramework.MirelExtension.ToTimeStamp(" + date + ")", "stamp.js");
    };
    EXPECT_EQ(stamp("new Date(Date.UTC(2024, 1, 29, 12))"), 1709208000);
    EXPECT_EQ(stamp("new Date(1900)"), 1);
    EXPECT_EQ(stamp("new Date(-1900)"), -1);
    EXPECT_EQ(stamp("new Date(8.64e15)"), 8.64e12);
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_FALSE(runtime.Eval("MirelFramework.MirelExtension.ToTimeStamp(new Date(NaN))", "invalid.js"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the date is not valid"), std::string::npos) << errors[0];
}

} // namespace
