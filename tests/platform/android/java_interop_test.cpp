#include "platform/android/java_interop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/native_class.h"
#include "platform/android/player_class.h"
#include "platform/engine/process_state.h"
#include "tests/support/android/recording_native_class.h"

namespace {

using namespace android;

class JavaInteropTest : public ::testing::Test {
protected:
    JavaInteropTest() {
        auto table = std::make_shared<NativeClassTable>();
        table->AddMethod("greet", {JavaType::String}, JavaType::String,
                         [](const std::vector<JavaValue>& args) {
                             // get_if gives a null pointer when the argument holds no string,
                             // which is how a Java null is told apart from a name.
                             const auto* name = std::get_if<std::string>(&args[0]);
                             return JavaValue(name ? "hello " + *name : std::string("hello nobody"));
                         });
        // Shares the name greet with the entry above but differs in parameters and result, so a
        // lookup by name alone could not choose between them.
        table->AddMethod("greet", {}, JavaType::Void,
                         [](const std::vector<JavaValue>&) { return JavaValue{}; });
        table->AddMethod("sum", {JavaType::Int, JavaType::Long}, JavaType::Int,
                         [](const std::vector<JavaValue>& args) {
                             return JavaValue(static_cast<std::int32_t>(std::get<std::int32_t>(args[0]) +
                                                                        std::get<std::int64_t>(args[1])));
                         });
        table->AddMethod(
            "count", {JavaType::StringArray, JavaType::Boolean}, JavaType::Int,
            [](const std::vector<JavaValue>& args) {
                // The bool adds 0 or 1 to the array size, so one number proves that both arguments
                // arrived: two strings and true give 3.
                return JavaValue(static_cast<std::int32_t>(
                    std::get<std::vector<std::string>>(args[0]).size() + std::get<bool>(args[1])));
            });
        // Declared as returning a boolean but hands back a string, to exercise the check on a
        // result after a successful lookup.
        table->AddMethod("broken", {}, JavaType::Boolean, [](const std::vector<JavaValue>&) {
            return JavaValue(std::string("not a boolean"));
        });
        // The shared pointer returned here becomes the object's native part. Its type is not
        // recorded in the table, so whoever reads it back must know that it is an int.
        table->AddConstructor({JavaType::Object},
                              [](const std::vector<JavaValue>&) { return std::make_shared<int>(42); });
        NativeClasses::Register("test.Greeter", table);
    }
    // The fixture keeps no handle to what it registered, so it resets the process state as a
    // whole.
    ~JavaInteropTest() override { engine::ResetProcessState(); }
};

// The C++ types form the signature: a plain 2 passes as int, std::int64_t as long, a string vector
// as String[]. CallStatic without a result type asks for void, which picks the greet without
// parameters.
TEST_F(JavaInteropTest, StaticCallsPickTheOverloadByArgumentsAndResult) {
    const JavaClass greeter("test.Greeter");
    EXPECT_EQ(greeter.CallStatic<std::string>("greet", "Ada"), "hello Ada");
    EXPECT_EQ(greeter.CallStatic<std::string>("greet", nullptr), "hello nobody") << "null passes as a String";
    greeter.CallStatic("greet");
    EXPECT_EQ(greeter.CallStatic<std::int32_t>("sum", 2, std::int64_t{40}), 42);
    EXPECT_EQ(greeter.CallStatic<std::int32_t>("count", std::vector<std::string>{"a", "b"}, true), 3);
}

TEST_F(JavaInteropTest, UnknownNamesAndSignaturesFailClearly) {
    const JavaClass greeter("test.Greeter");
    // Returns the error's text, or "no error" if the call succeeds, so a missing throw shows up as
    // a readable mismatch. Only JavaError is caught; another exception type would escape and fail
    // the test.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const JavaError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { JavaClass("test.Nobody"); }), "no Java class test.Nobody");
    EXPECT_EQ(message([&] { greeter.CallStatic("wave"); }),
              "Java class test.Greeter has no static method wave");
    // An unknown name gets a short message, while a known name with the wrong parameters also
    // lists the signatures it does have, in the order they were added.
    EXPECT_EQ(message([&] { greeter.CallStatic("greet", 3); }),
              "Java class test.Greeter has no static method void greet(int) (it has String greet(String); "
              "void greet())");
    EXPECT_NE(message([&] { (void)greeter.CallStatic<bool>("greet", "Ada"); }).find("boolean greet(String)"),
              std::string::npos)
        << "the return type is part of the signature";
    EXPECT_EQ(message([&] { (void)greeter.CallStatic<bool>("broken"); }),
              "test.Greeter.broken gave a String where a boolean was expected");
    EXPECT_EQ(message([&] { (void)greeter.GetStatic<std::string>("version"); }),
              "Java class test.Greeter has no static field String version");
    // The text is typed as String and is not widened to the Object that the constructor declares,
    // so no constructor matches.
    EXPECT_EQ(
        message([] { JavaObject::New("test.Greeter", "text"); }),
        "Java class test.Greeter has no constructor test.Greeter(String) (it has test.Greeter(Object))");
    // A default-made JavaObject is null and has no class to search, so the error names the method
    // only.
    EXPECT_EQ(message([] { JavaObject().CallStatic("greet"); }),
              "static method greet called through a null Java object");
}

TEST_F(JavaInteropTest, ObjectsReachTheStaticMethodsOfTheirClass) {
    const auto activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    EXPECT_EQ(activity.ClassName(), kActivityClass);
    EXPECT_EQ(JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity"), activity) << "one activity";

    // Any JavaObject passes as Object, so the activity fits the constructor that refused a string.
    const JavaObject greeter = JavaObject::New("test.Greeter", activity);
    // The cast must name the type the constructor function created, because static_pointer_cast
    // does not check it.
    EXPECT_EQ(*std::static_pointer_cast<int>(greeter.Native()), 42);
    EXPECT_EQ(greeter.CallStatic<std::string>("greet", "Bo"), "hello Bo");
}

// Only name has a prepared answer, and it is given whatever the arguments. The other calls get the
// empty value of the type asked for: false, 0 or an empty string.
TEST_F(JavaInteropTest, TheRecordingFakeAnswersEveryCallAndKeepsThemInOrder) {
    auto fake = std::make_shared<RecordingNativeClass>();
    NativeClasses::Register("test.Fake", fake);
    fake->Answer("name", std::string("fake"));
    const JavaClass cls("test.Fake");
    EXPECT_EQ(cls.CallStatic<std::string>("name", 1), "fake");
    EXPECT_FALSE(cls.CallStatic<bool>("flag"));
    EXPECT_EQ(cls.CallStatic<std::int32_t>("number"), 0);
    EXPECT_EQ(cls.CallStatic<std::string>("text"), "");
    const auto calls = fake->Calls();
    ASSERT_EQ(calls.size(), 4u);
    // Signatures come from each call as made, so name is recorded with the int it was passed
    // although no parameters were declared for it.
    EXPECT_EQ(calls[0].Signature(), "String name(int)");
    EXPECT_EQ(calls[1].Signature(), "boolean flag()");
    EXPECT_EQ(calls[3].Signature(), "String text()");
}

} // namespace
