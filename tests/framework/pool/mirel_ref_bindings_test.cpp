// Scripts spawn pooled objects by the name their type is registered under and hand them back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pool/iref.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/type_registry.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/engine/stepped_player.h"

namespace reftest {

// A pooled object whose reset scripts can see.
struct Token : MirelFramework::IRef {
    int value = 0;
    // Clearing value lets a script tell a token that went through the pool from one still holding
    // what it was given.
    void OnRelease() override { value = 0; }
};

// Registered, but not pooled.
struct Plain {
    virtual ~Plain() = default;
};

} // namespace reftest

namespace {

using reftest::Token;

class NoModules : public script::ILoader {
public:
    // No module files exist for these tests; scripts come in as text through Eval.
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class MirelRefBindingsTest : public nibtest::PlayerTest {
protected:
    void SetUp() override {
        // Two registrations share one name: the TypeRegistry entry is what Spawn looks up, while
        // script::Class gives scripts the value field and the reftest.Token that instanceof needs.
        engine::TypeRegistry::Register<Token, MirelFramework::IRef>("reftest.Token");
        engine::TypeRegistry::Register<reftest::Plain>("reftest.Plain");
        script::Class<Token>("reftest.Token").Base<MirelFramework::IRef>().Field("value", &Token::value);
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    // Ends the runtime before errors is destroyed, because the error handler writes to that vector
    // through this.
    void TearDown() override { runtime.reset(); }

    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(MirelRefBindingsTest, SpawnsByTypeNameAndReusesWhatScriptsRelease) {
    // Releasing a empties it to 0 and the next Spawn returns it as b, with the same script
    // identity. The pool is then empty, so c is a new object. Releasing [b, c] stores b first and
    // c last, so the final Spawn gives c.
    EXPECT_EQ(runtime->Eval<std::string>(
                  "const R = MirelFramework.MirelRef;"
                  "const a = R.Spawn('reftest.Token'); a.value = 7; R.Release(a);"
                  "const b = R.Spawn('reftest.Token');"
                  "const c = R.Spawn('reftest.Token'); R.Release([b, c]);"
                  "[a === b, b.value, b instanceof reftest.Token, R.Spawn('reftest.Token') === c]"
                  ".join()",
                  "spawn.js"),
              "true,0,true,true");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MirelRefBindingsTest, RefusesUnknownTypesNullsAndObjectsScriptsDoNotOwn) {
    // This token lives on the stack. A pool that kept it would hand out a dangling object once the
    // test had returned, so Release has to refuse it.
    Token nativeToken;
    const auto release = runtime->Eval<script::Function<void(Token*)>>(
        "(t) => MirelFramework.MirelRef.Release(t)", "release.js");
    // None of the four failures throws into the test. Each reaches the error handler as one entry,
    // in call order, which is why errors and expected can be compared by index.
    release(&nativeToken);
    runtime->Eval("MirelFramework.MirelRef.Release([null])", "null.js");
    runtime->Eval("MirelFramework.MirelRef.Spawn('reftest.Nope')", "nope.js");
    // Plain has a registered name but does not derive from IRef, so it gets the same message as a
    // name that nobody registered.
    runtime->Eval("MirelFramework.MirelRef.Spawn('reftest.Plain')", "plain.js");

    const std::vector<std::string> expected = {"not owned by scripts", "the list holds a null",
                                               "no pooled type is registered as \"reftest.Nope\"",
                                               "no pooled type is registered as \"reftest.Plain\""};
    ASSERT_EQ(errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Matching a substring leaves the rest of the reported text free to change.
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    }
    // The object the native side owns never reached a pool.
    EXPECT_NE(MirelFramework::MirelRef::Spawn("reftest.Token").get(), &nativeToken);
}

} // namespace
