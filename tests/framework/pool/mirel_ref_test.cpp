/*
 * Checks object pools that are reached through static MirelRef calls and keyed by exact runtime
 * type. Spawn takes a released object or constructs one, and Release runs OnRelease and keeps the
 * object for the next Spawn. The pools are process-wide, so the fixture clears them before and
 * after each test. Item counts its resets, which lets a test tell a release that took effect from
 * one that was ignored.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/log/flog.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace {

using MirelFramework::IRef;
using MirelFramework::MirelRef;

// A pooled object that counts its resets.
class Item : public IRef {
public:
    int value = 0;
    // OnRelease does not clear this, so it survives reuse and a second reset would show up as 2.
    int releases = 0;
    void OnRelease() override {
        value = 0;
        ++releases;
    }
};

// Adds nothing to Item; the different typeid alone gives it a pool of its own.
class DerivedItem : public Item {};

// Releases the object it holds when it is released itself.
class Holder : public IRef {
public:
    std::shared_ptr<Item> held;
    // Calls Release while the holder's own release is still running, so the pool code must
    // tolerate re-entry. Dropping the pointer afterwards keeps a pooled holder from sharing an
    // Item that may already have been handed to someone else.
    void OnRelease() override {
        MirelRef::Release(held);
        held.reset();
    }
};

class MirelRefTest : public ::testing::Test {
protected:
    void SetUp() override { MirelRef::ClearAll(); }
    void TearDown() override {
        MirelRef::ClearAll();
        FLog::Level = FLog::LogLevel::Debug;
    }
    static std::int32_t SpawnCountOf(const std::type_info& type) {
        return MirelRef::PoolOf(type).SpawnCount();
    }
    // Collects engine log output during a test; the duplicate-release test counts warnings in it.
    engine::CaptureSink log;
};

TEST_F(MirelRefTest, FirstSpawnCreatesAPoolAndReleasedObjectComesBackReset) {
    auto a = MirelRef::Spawn<Item>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MirelRef::Count(), 1);
    a->value = 7;
    MirelRef::Release(a);
    EXPECT_EQ(a->releases, 1);
    auto again = MirelRef::Spawn<Item>();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->value, 0);
}

TEST_F(MirelRefTest, ReuseIsLastInFirstOut) {
    auto a = MirelRef::Spawn<Item>();
    auto b = MirelRef::Spawn<Item>();
    MirelRef::Release(a);
    MirelRef::Release(b);
    // The results are dropped at once, but a and b keep their objects alive, so a new object
    // cannot reuse an old address and spoil the comparisons.
    EXPECT_EQ(MirelRef::Spawn<Item>(), b);
    EXPECT_EQ(MirelRef::Spawn<Item>(), a);
    EXPECT_NE(MirelRef::Spawn<Item>(), a); // the pool is empty again: a new object
}

TEST_F(MirelRefTest, DuplicateReleaseWarnsOnceAndKeepsOneCopy) {
    auto a = MirelRef::Spawn<Item>();
    MirelRef::Release(a);
    MirelRef::Release(a);
    const std::string warning =
        "[w] The item " + std::string(engine::FullTypeName(typeid(Item))) + " already exists.";
    EXPECT_EQ(log.Count(engine::LogKind::Warning, warning), 1u);
    EXPECT_EQ(a->releases, 1); // OnRelease is not called again
    EXPECT_EQ(MirelRef::PoolOf(typeid(Item)).Count(), 1u);
    // One spawn and one accepted release give 0; counting the ignored release as well would give
    // -1.
    EXPECT_EQ(SpawnCountOf(typeid(Item)), 0);
    EXPECT_EQ(MirelRef::Spawn<Item>(), a);
    EXPECT_NE(MirelRef::Spawn<Item>(), a);
}

TEST_F(MirelRefTest, DerivedObjectInTheArrayFormOfItsBaseIsAnInvalidType) {
    auto base = std::make_shared<Item>();
    auto derived = std::make_shared<DerivedItem>();
    // base comes first so that the test can see how far ReleaseArray got before derived made it
    // throw.
    const std::vector<std::shared_ptr<Item>> items{base, derived};
    try {
        MirelRef::ReleaseArray<Item>(items);
        FAIL() << "expected engine::ArgumentError";
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid type " + std::string(engine::FullTypeName(typeid(DerivedItem))));
    }
    EXPECT_EQ(base->releases, 1); // the element before it stays released
    EXPECT_EQ(derived->releases, 0);
    EXPECT_EQ(MirelRef::PoolOf(typeid(Item)).Count(), 1u);
}

TEST_F(MirelRefTest, PoolsAreKeyedByExactRuntimeType) {
    // The pointer's static type is Item but the object is a DerivedItem, and the pool is chosen by
    // the latter.
    std::shared_ptr<Item> derived = std::make_shared<DerivedItem>();
    MirelRef::Release(derived);
    EXPECT_EQ(MirelRef::PoolOf(typeid(DerivedItem)).Count(), 1u);
    auto spawned = MirelRef::Spawn<Item>();
    EXPECT_NE(spawned, derived); // spawning the base never yields the derived object
    EXPECT_EQ(typeid(*spawned), typeid(Item));

    // The list form uses the first element's runtime type.
    const std::vector<std::shared_ptr<Item>> list{std::make_shared<DerivedItem>(),
                                                  std::make_shared<DerivedItem>()};
    MirelRef::Release(list);
    // One object from the first release and two from the list make 3; the Spawn<Item> in between
    // took nothing from this pool.
    EXPECT_EQ(MirelRef::PoolOf(typeid(DerivedItem)).Count(), 3u);
}

TEST_F(MirelRefTest, SpawnCountIsSpawnsMinusReleases) {
    auto a = MirelRef::Spawn<Item>();
    // These two results are dropped without a release and still count: 3 spawns minus 1 release
    // leaves 2.
    MirelRef::Spawn<Item>();
    MirelRef::Spawn<Item>();
    MirelRef::Release(a);
    EXPECT_EQ(SpawnCountOf(typeid(Item)), 2);

    // An object made outside the pool may be released into it; the count goes below zero.
    MirelRef::Release(std::make_shared<DerivedItem>());
    EXPECT_EQ(SpawnCountOf(typeid(DerivedItem)), -1);
}

TEST_F(MirelRefTest, ClearAllForgetsReleasedObjects) {
    auto a = MirelRef::Spawn<Item>();
    MirelRef::Release(a);
    MirelRef::ClearAll();
    EXPECT_EQ(MirelRef::Count(), 0);
    // a still holds the old object, so a different pointer proves that the pool forgot it.
    EXPECT_NE(MirelRef::Spawn<Item>(), a);
    EXPECT_EQ(SpawnCountOf(typeid(Item)), 1);
}

TEST_F(MirelRefTest, OnReleaseMayReleaseOtherPooledObjects) {
    auto holder = MirelRef::Spawn<Holder>();
    holder->held = MirelRef::Spawn<Item>();
    // A separate copy is needed because OnRelease clears holder->held.
    auto held = holder->held;
    MirelRef::Release(holder);
    EXPECT_EQ(MirelRef::Spawn<Item>(), held);
    EXPECT_EQ(MirelRef::Spawn<Holder>(), holder);
}

TEST_F(MirelRefTest, ReleaseOfNullDoesNothingAndSpawnByTypeNeedsAKnownType) {
    MirelRef::Release(std::shared_ptr<Item>());
    // An empty list has no first element to take a type from, so it must return without touching a
    // pool.
    MirelRef::Release(std::vector<std::shared_ptr<Item>>{});
    EXPECT_EQ(MirelRef::Count(), 0);

    EXPECT_EQ(MirelRef::Spawn(typeid(Item)), nullptr); // no Spawn<Item> yet: nothing to construct
    auto a = MirelRef::Spawn<Item>();
    MirelRef::Release(a);
    EXPECT_EQ(MirelRef::Spawn(typeid(Item)), a);
    // The pool is empty by now, so this object has to be constructed; the earlier Spawn<Item> is
    // what made that possible from a type_info alone.
    EXPECT_NE(MirelRef::Spawn(typeid(Item)), nullptr);
}

} // namespace
