/*
 * Tests pools of scene objects, both through the module, which finds a pool by its id, and on a
 * pool directly. A spawn takes a waiting object or else clones the prototype, then hands it out
 * active and tagged with the pool's path; a return resets and deactivates it and lets it wait for
 * the next spawn. SpawnCount follows spawns and returns, while PooledCount tells how many objects
 * wait.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "framework/objpool/default_pool.h"
#include "framework/objpool/pool_behaviour.h"
#include "framework/objpool/scene_object_pool.h"
#include "platform/engine/errors.h"
#include "platform/engine/resources.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::LogKind;
using engine::SceneObject;
using MirelFramework::DefaultPool;
using MirelFramework::IMirelPool;
using MirelFramework::PoolBehaviour;
using MirelFramework::PoolId;
using MirelFramework::SceneObjectPool;

const std::string kFx = "Assets/Fx/Boom.prefab";

// Counts the pool's calls on the object it sits on.
class Poolable : public engine::CloneableComponent<Poolable>, public MirelFramework::IPoolable {
public:
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
    // Every clone has counts of its own, so they are read from the spawned object, not from the
    // prototype.
    int spawns = 0;
    int despawns = 0;
};

class PoolTest : public nibtest::PlayerTest {
protected:
    // The module is added before Initialize, so that this call can start it and put its root under
    // hostRoot, as the first test checks.
    PoolTest() {
        env.AddModule<IMirelPool>(std::make_shared<DefaultPool>());
        hostRoot = SceneObject::Create("host");
        env.Initialize(hostRoot.get());
        pools = env.GetModule<IMirelPool>();
        proto = SceneObject::Create("Boom");
        proto->AddComponent<Poolable>();
        // With an inactive prototype, an active clone owes that state to the pool and not to the
        // copying.
        proto->SetActive(false);
    }

    std::shared_ptr<SceneObjectPool> MakePool(const std::string& path) {
        // Registering makes the pool reachable by path through the module; the returned pointer
        // lets a test also call it directly and read its counters.
        auto pool = std::make_shared<SceneObjectPool>(path, proto, pools->Root());
        pools->RegisterPool(pool);
        return pool;
    }
    // Spawn returns the base type. A null pointer or another kind of object gives null here.
    static SceneObject* AsObject(const std::shared_ptr<engine::Object>& obj) {
        return dynamic_cast<SceneObject*>(obj.get());
    }

    MirelFramework::MirelEnv env{"pools"};
    std::shared_ptr<SceneObject> hostRoot;
    // Not owned: env holds the module, so this pointer is of use only as long as env keeps it.
    IMirelPool* pools = nullptr;
    std::shared_ptr<SceneObject> proto;
};

TEST_F(PoolTest, TheModuleKeepsPoolsByIdAlone) {
    ASSERT_NE(pools->Root(), nullptr);
    EXPECT_EQ(pools->Root()->Owner().Parent(), hostRoot.get());
    auto pool = MakePool(kFx);
    // The id is the hash of the path, the same number that the PoolId test expects for this text.
    EXPECT_EQ(pool->Id().id, 993830780);
    EXPECT_TRUE(pools->HasPool(kFx));
    // The number alone decides, and the text is ignored. Two paths with the same hash would
    // therefore count as one pool.
    EXPECT_TRUE(pools->HasPool(PoolId(pool->Id().id, "another text")));
    EXPECT_FALSE(pools->HasPool("Assets/Other.prefab"));
    EXPECT_EQ(pools->Spawn("Assets/Other.prefab", false), nullptr);
    pools->Despawn("Assets/Other.prefab", nullptr); // nothing happens
    EXPECT_EQ(pools->GetPool(kFx), pool);
    auto twin = std::make_shared<SceneObjectPool>(kFx, proto, pools->Root());
    // A second pool with the same id is refused and the first stays registered, so objects already
    // handed out can still be returned to it.
    EXPECT_THROW(pools->RegisterPool(twin), engine::ArgumentError);
    EXPECT_EQ(pools->GetPool(kFx), pool);
    // The pool's marker object sits under the module's root and names the pool.
    auto* marker = pool->MarkerRoot();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Parent(), pools->Root());
    EXPECT_EQ(marker->Owner().GetComponent<MirelFramework::PoolInfoBehaviour>()->pool(), pool.get());
}

TEST_F(PoolTest, SpawnedClonesAreActiveTaggedAndReturnedOnesWaitInactiveAtZero) {
    auto pool = MakePool(kFx);
    auto first = pools->Spawn(kFx, false);
    SceneObject* obj = AsObject(first);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), "Boom(Clone)");
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(obj->GetComponent<PoolBehaviour>()->poolId, kFx);
    EXPECT_EQ(obj->GetComponent<Poolable>()->spawns, 1);

    // Gives the object a parent and a position first, so that the detaching and the reset on
    // return can be seen.
    obj->SetParent(hostRoot.get());
    obj->GetTransform().SetLocalPosition({5, 6, 7});
    pools->Despawn(kFx, first);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->Parent(), nullptr);
    EXPECT_EQ(obj->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(obj->GetComponent<Poolable>()->despawns, 1);
    EXPECT_EQ(pool->PooledCount(), 1);

    EXPECT_EQ(pools->Spawn(kFx, false), first); // reused
    pools->Despawn(kFx, first);
    // A forced spawn makes a new clone even though first is waiting, and leaves first in the pool:
    // the count stays at 1.
    auto forced = pools->Spawn(kFx, true);
    EXPECT_NE(forced, first);
    EXPECT_EQ(pool->PooledCount(), 1);
}

TEST_F(PoolTest, ReturningTwiceCountsOnceAndSpawnCountFollowsReturnsAndPurges) {
    auto pool = MakePool(kFx);
    auto a = pool->Spawn(false);
    auto b = pool->Spawn(false);
    auto c = pool->Spawn(false);
    EXPECT_EQ(pool->SpawnCount(), 3);
    pool->Despawn(a);
    // The second return of the same object changes neither counter. Three out and one back leaves
    // 1 pooled and 2 spawned.
    pool->Despawn(a);
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_EQ(pool->SpawnCount(), 2);
    // The spawn count goes to zero although b and c are still out. Returning b later takes it to
    // -1, so callers must not assume that it is never negative.
    pool->Purge();
    EXPECT_EQ(pool->SpawnCount(), 0);
    EXPECT_EQ(pool->PooledCount(), 0);
    // Purged objects are not gone at once; a frame has to pass before the check.
    player.Step();
    EXPECT_TRUE(a->IsDestroyed()); // purged objects are destroyed
    EXPECT_FALSE(b->IsDestroyed());
    pool->Despawn(b);
    EXPECT_EQ(pool->SpawnCount(), -1);
}

TEST_F(PoolTest, ReturningToAnotherPoolAssertsButPoolsTheObject) {
    MakePool(kFx);
    auto other = MakePool("Assets/Fx/Other.prefab");
    auto obj = pools->Spawn(kFx, false);
    // The object still carries the tag of its first pool. The mismatch is logged as an assertion
    // rather than thrown, the object joins the second pool anyway, and after the next spawn it
    // carries that pool's tag.
    pools->Despawn("Assets/Fx/Other.prefab", obj);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "you want to despawn to Assets/Fx/Other.prefab with " + kFx));
    EXPECT_EQ(other->PooledCount(), 1);
    EXPECT_EQ(pools->Spawn("Assets/Fx/Other.prefab", false), obj);
    EXPECT_EQ(AsObject(obj)->GetComponent<PoolBehaviour>()->poolId, "Assets/Fx/Other.prefab");
}

TEST_F(PoolTest, SpawnSkipsPooledObjectsThatNoLongerLive) {
    auto pool = MakePool(kFx);
    auto obj = pool->Spawn(false);
    pool->Despawn(obj);
    // The shared pointers keep the C++ object in memory after its scene object is destroyed. The
    // pool thus holds an entry that is not null yet dead, and a null check alone would hand it
    // out.
    engine::DestroyImmediate(obj.get()); // as a scene unload would
    auto next = pool->Spawn(false);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, obj);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(pool->PooledCount(), 0);
}

TEST_F(PoolTest, MissingObjectsAndPrototypesAreRefused) {
    auto pool = MakePool(kFx);
    // Neither null nor an asset that is no scene object may touch the counters: a counted return
    // would take SpawnCount to -1.
    pool->Despawn(nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "the item despawn is null"));
    pool->Despawn(std::make_shared<engine::TextAsset>("t", "x"));
    EXPECT_EQ(pool->PooledCount(), 0);
    EXPECT_EQ(pool->SpawnCount(), 0);

    // A pool can be built without a prototype. The lack shows only at Spawn, which logs it,
    // returns null and counts nothing.
    auto empty = std::make_shared<SceneObjectPool>("Assets/None.prefab", nullptr, pools->Root());
    EXPECT_EQ(empty->Spawn(false), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "[Assets/None.prefab] protoObject is null "));
    EXPECT_TRUE(log.Contains(LogKind::Assert, "Loader created item is null"));
    EXPECT_EQ(empty->SpawnCount(), 0);
}

TEST_F(PoolTest, ShutdownDisposesEveryPoolAndItsMarker) {
    auto pool = MakePool(kFx);
    auto out = pool->Spawn(false);
    auto back = pool->Spawn(false);
    pool->Despawn(back);
    // A Ref does not keep its object alive and turns false once that is destroyed, where a raw
    // pointer would dangle.
    engine::Ref<engine::SceneObject> marker(&pool->MarkerRoot()->Owner());
    // The test still holds the pool, so its destructor cannot have run: the clean-up has to come
    // from Shutdown.
    env.Shutdown();
    player.Step();
    EXPECT_FALSE(marker);
    EXPECT_TRUE(back->IsDestroyed());
    EXPECT_FALSE(out->IsDestroyed()); // handed-out objects are not touched
}

} // namespace
