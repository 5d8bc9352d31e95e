/*
 * Exercises the binding layer that exposes C++ classes, enums and callbacks to scripts. The
 * fixture registers a few small test classes before the script runtime is set up, and the tests
 * then pass objects across in both directions, usually by evaluating a script function and calling
 * it from C++. Much of the checking is about lifetime: a script wrapper shares ownership of its
 * native object until it is collected, the runtime is disposed, or a check finds the engine object
 * destroyed. Forced collections make these moments predictable.
 */
#include "platform/script/binding.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/component.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "tests/platform/script/script_fixture.h"
#include "tests/support/engine/stepped_player.h"

namespace {

// The values are neither zero-based nor consecutive, so a binding that passed a position instead
// of the value would be noticed.
enum class Mood { Calm = 1, Angry = 7 };

class Counter {
public:
    Counter() = default;
    explicit Counter(int start) : value_(start) {}

    int Add(int n) { return value_ += n; }
    // This overload appends to label and leaves value_ alone, so the result shows which overload a
    // script call reached.
    std::string Add(const std::string& text) { return label += text; }
    int Add(int a, int b) { return value_ += a * b; }
    int Value() const { return value_; }
    void SetValue(int v) { value_ = v; }
    void Fail(const std::string& why) { throw std::runtime_error("counter failed: " + why); }
    // Self and Ref return the same object as pointer and as reference; both must reach the script
    // as the wrapper it already has.
    Counter* Self() { return this; }
    Counter& Ref() { return *this; }
    static int Twice(int n) { return 2 * n; }
    // Calls the script callback field.
    int Notify(int n) { return onChanged ? onChanged(n, mood) : -1; }

    std::string label;
    Mood mood = Mood::Calm;
    // While empty, Notify returns -1. After the runtime is disposed the field still counts as set,
    // but calling it yields 0.
    script::Function<int(int, Mood)> onChanged;

private:
    int value_ = 0;
};

// An engine object held by scripts.
class Thing : public engine::Object {
public:
    int Id2() const { return static_cast<int>(Id()) * 2; }
};

class Marker : public engine::Component {};

// Add is overloaded, so each registration needs a cast to pick one signature; the three then share
// one script name and are chosen by the arguments. Scaled shows that a lambda taking the object
// first can serve as a method.
void RegisterTestBindings() {
    script::Class<Counter>("Test.Counter")
        .Constructor<>()
        .Constructor<int>()
        .Method("Add", static_cast<int (Counter::*)(int)>(&Counter::Add))
        .Method("Add", static_cast<std::string (Counter::*)(const std::string&)>(&Counter::Add))
        .Method("Add", static_cast<int (Counter::*)(int, int)>(&Counter::Add))
        .Method("Fail", &Counter::Fail)
        .Method("Self", &Counter::Self)
        .Method("Ref", &Counter::Ref)
        .Method("Notify", &Counter::Notify)
        .Method("Scaled", [](const Counter& c, double k) { return c.Value() * k; })
        .Property("Value", &Counter::Value, &Counter::SetValue)
        .Field("label", &Counter::label)
        .Field("mood", &Counter::mood)
        .Field("onChanged", &Counter::onChanged)
        .StaticMethod("Twice", &Counter::Twice);
    script::Enum<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    script::Class<Thing>("Test.Thing").Property("Id2", &Thing::Id2);
    script::Class<Marker>("Test.Marker");
}

class BindingTest : public scripttest::ScriptTest {
protected:
    void SetUp() override {
        // State left by an earlier test is cleared first, and the classes are registered before
        // the base fixture's setup runs.
        engine::ResetProcessState();
        RegisterTestBindings();
        ScriptTest::SetUp();
    }
    void TearDown() override {
        // The runtime is destroyed before the process state is reset, so it does not outlive the
        // state it was set up with.
        runtime.reset();
        engine::ResetProcessState();
    }
};

TEST_F(BindingTest, ScriptConstructsAndUsesABoundClass) {
    // The counter goes 5 + 2 = 7, then 7 + 2 * 3 = 13, and the text call between them changes only
    // the label. After Value is set to 20, Scaled(0.5) gives 10. The counter made without
    // arguments starts at 0.
    const char* code = R"(
        const c = new Test.Counter(5);
        const r = [];
        r.push(c.Add(2));            // int overload: 7
        r.push(c.Add('x'));          // text overload
        r.push(c.Add(2, 3));         // two-argument overload: 13
        c.Value = 20;
        r.push(c.Value);
        c.label = c.label + 'y';
        r.push(c.label);
        r.push(c.Scaled(0.5));
        r.push(Test.Counter.Twice(21));
        r.push(new Test.Counter().Value);
        r.push(c.mood === Test.Mood.Calm);
        r.join(',');
    )";
    // Collecting before the first use checks that registered classes survive while no script
    // object refers to them.
    runtime->RequestFullGC();
    EXPECT_EQ(runtime->Eval<std::string>(code, "use.js"), "7,x,13,20,xy,10,42,0,true");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(BindingTest, CallbackFieldSetByScriptIsCalledByNativeCode) {
    auto c = std::make_shared<Counter>();
    auto give = runtime->Eval<script::Function<void(std::shared_ptr<Counter>)>>(
        "c => { c.onChanged = (n, mood) => n * 10 + mood; globalThis.kept = c; }", "give.js");
    give(c);
    // The arrow function is held through the native field, and it must still be callable after a
    // collection.
    runtime->RequestFullGC();
    c->mood = Mood::Angry;
    // The enum reaches the script as its number: 4 * 10 + 7 = 47.
    EXPECT_EQ(c->Notify(4), 47);
    EXPECT_TRUE(runtime->Eval<bool>("typeof kept.onChanged === 'function'", "q.js"));
    // Assigning null empties the native field, which brings back the -1 of an unset callback.
    runtime->Eval("kept.onChanged = null", "clear.js");
    EXPECT_EQ(c->Notify(4), -1);
}

TEST_F(BindingTest, NativeExceptionBecomesAScriptException) {
    // Three failures arrive as catchable errors: a C++ exception with its message, a call with an
    // argument count no overload has, and a constructor called without new.
    const char* code = R"(
        const c = new Test.Counter();
        let caught = '';
        try { c.Fail('disk'); } catch (e) { caught = (e instanceof Error) + ':' + e.message; }
        try { c.Add({}, {}, {}); } catch (e) { caught += '|' + e.message; }
        try { Test.Counter(); } catch (e) { caught += '|' + e.message; }
        caught;
    )";
    EXPECT_EQ(
        runtime->Eval<std::string>(code, "fail.js"),
        "true:counter failed: disk|Add: no overload takes 3 arguments|Test.Counter must be called with new");
    // Uncaught, the same exception makes Eval return false and leaves one entry in errors.
    EXPECT_FALSE(runtime->Eval("new Test.Counter().Fail('late')", "uncaught.js"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("counter failed: late"), std::string::npos);
}

TEST_F(BindingTest, SameNativeObjectIsTheSameScriptObject) {
    auto c = std::make_shared<Counter>();
    // The object goes in once as a raw pointer and once as a shared pointer, and both must become
    // one wrapper.
    auto same = runtime->Eval<script::Function<bool(Counter*, std::shared_ptr<Counter>)>>(
        "(a, b) => { globalThis.first = a; return a === b && a.Self() === a && a.Ref() === a; }", "id.js");
    EXPECT_TRUE(same(c.get(), c));
    // The global keeps the wrapper alive through the collection, so a later call has to find it
    // again instead of making a second one.
    runtime->RequestFullGC();
    auto again = runtime->Eval<script::Function<bool(Counter*)>>("x => x === globalThis.first", "id2.js");
    EXPECT_TRUE(again(c.get()));
    auto back = runtime->Eval<script::Function<Counter*()>>("() => globalThis.first", "back.js");
    EXPECT_EQ(back(), c.get());
}

TEST_F(BindingTest, ScriptHeldObjectsLiveUntilTheWrapperIsCollected) {
    std::weak_ptr<Counter> weak;
    {
        auto c = std::make_shared<Counter>(3);
        weak = c;
        auto keep = runtime->Eval<script::Function<void(std::shared_ptr<Counter>)>>(
            "c => { globalThis.k = c; }", "k.js");
        keep(c);
    }
    // The native shared pointer is gone by now, so the script's global alone keeps the counter
    // alive through this collection.
    runtime->RequestFullGC();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(runtime->Eval<int>("k.Value", "v.js"), 3);
    runtime->Eval("globalThis.k = null", "drop.js");
    runtime->RequestFullGC();
    // A second pass leaves room for an object whose release is not finished by the first.
    runtime->RequestFullGC();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(runtime->NativeObjectCount(), 0u);
}

TEST_F(BindingTest, WrongArgumentTypeIsATypeError) {
    auto thing = std::make_shared<Thing>();
    auto pass =
        runtime->Eval<script::Function<void(std::shared_ptr<Thing>)>>("t => { globalThis.t = t; }", "t.js");
    pass(thing);
    // A Counter method is called with a Thing as its this value, so the receiver is type-checked
    // as well as the arguments.
    EXPECT_EQ(runtime->Eval<std::string>(
                  "try { new Test.Counter().Notify.call(t, 1); } catch (e) { e.message }", "w.js"),
              "expected a Test.Counter, got a Test.Thing");
}

class ReleaseTest : public BindingTest {
protected:
    // Hands n new engine objects to the script, which keeps them.
    std::vector<std::shared_ptr<Thing>> Hold(int n) {
        // The script gets raw pointers, yet its wrappers share ownership with the returned list:
        // clearing that list does not free the objects.
        std::vector<std::shared_ptr<Thing>> things;
        auto keep = runtime->Eval<script::Function<void(Thing*)>>(
            "t => { (globalThis.held ||= []).push(t); }", "h.js");
        for (int i = 0; i < n; ++i) {
            things.push_back(std::make_shared<Thing>());
            keep(things.back().get());
        }
        return things;
    }
};

TEST_F(ReleaseTest, CheckReleasesDestroyedObjectsAFewPerFrame) {
    auto things = Hold(4);
    std::vector<std::weak_ptr<Thing>> weak(things.begin(), things.end());
    for (auto& thing : things) {
        engine::DestroyImmediate(thing.get());
    }
    things.clear(); // the script table keeps them alive until released
    EXPECT_FALSE(weak[0].expired());

    // The argument limits how many entries one call looks at. Zero does nothing, the first call
    // with 3 takes the count from 4 to 1, and the second releases the last one.
    runtime->CheckNativeObjects(0);
    EXPECT_EQ(runtime->NativeObjectCount(), 4u);
    runtime->CheckNativeObjects(3);
    EXPECT_EQ(runtime->NativeObjectCount(), 1u);
    runtime->CheckNativeObjects(3);
    EXPECT_EQ(runtime->NativeObjectCount(), 0u);
    for (auto& w : weak) {
        EXPECT_TRUE(w.expired());
    }
    // The wrapper outlives its native object, and using it gives a script error that names the
    // type.
    EXPECT_EQ(runtime->Eval<std::string>("try { held[0].Id2 } catch (e) { e.message }", "r.js"),
              "the Test.Thing was destroyed and released");
}

TEST_F(ReleaseTest, CursorWrapsAndSkipsLiveObjects) {
    auto things = Hold(5);
    // Only the last of five entries is destroyed, so the first check of three finds nothing to
    // release, and the second has to go on from where it stopped.
    engine::DestroyImmediate(things[4].get());
    runtime->CheckNativeObjects(3); // entries 0..2, all alive
    EXPECT_EQ(runtime->NativeObjectCount(), 5u);
    runtime->CheckNativeObjects(3); // entries 3, 4 (released), then wraps to 0
    EXPECT_EQ(runtime->NativeObjectCount(), 4u);
    EXPECT_EQ(runtime->Eval<int>("held[0].Id2", "ok.js"), static_cast<int>(things[0]->Id()) * 2);
}

class ComponentReleaseTest : public BindingTest {
protected:
    nibtest::SteppedPlayer player;
};

TEST_F(ComponentReleaseTest, ComponentOfADestroyedSceneObjectIsReleased) {
    auto owner = engine::SceneObject::Create("holder");
    Marker* marker = owner->AddComponent<Marker>();
    auto keep = runtime->Eval<script::Function<void(Marker*)>>("m => { globalThis.m = m; }", "m.js");
    keep(marker);
    EXPECT_EQ(runtime->NativeObjectCount(), 1u);
    // Only the owner is destroyed here; its component must count as destroyed too and be released
    // by the next check.
    engine::DestroyImmediate(owner.get());
    runtime->CheckNativeObjects(3);
    EXPECT_EQ(runtime->NativeObjectCount(), 0u);
}

TEST_F(BindingTest, WrappersSurviveDisposeAndRecreate) {
    auto c = std::make_shared<Counter>(1);
    auto keep = runtime->Eval<script::Function<void(std::shared_ptr<Counter>)>>(
        "c => { globalThis.c = c; c.onChanged = n => n; }", "keep.js");
    keep(c);
    runtime->Dispose();
    // The result is 0 and not -1: the field is still set, but the script function behind it is
    // gone.
    EXPECT_EQ(c->Notify(3), 0); // the callback field is inert now
    // Disposing gives up the runtime's share, which leaves this pointer as the only owner.
    EXPECT_EQ(c.use_count(), 1);
    Create();
    // The new runtime knows the classes without registering them again.
    EXPECT_EQ(runtime->Eval<int>("new Test.Counter(9).Value", "new.js"), 9);
}

} // namespace
