// MirelRef spawn plus release of a small object in the steady state (a free one waits in the pool)
// beside the allocator it saves: std::make_shared and new/delete of the same object.

#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

#include "framework/pool/iref.h"
#include "framework/pool/mirel_ref.h"

namespace {

using MirelFramework::MirelRef;

// A small pooled object, as a message or request would be.
class Payload : public MirelFramework::IRef {
public:
    int a = 0;
    double b = 0.0;
    void OnRelease() override {
        a = 0;
        b = 0.0;
    }
};

// The owner hands its reference back with the object.
void BM_MirelRefSpawnRelease(benchmark::State& state) {
    MirelRef::ClearAll();
    MirelRef::Release(MirelRef::Spawn<Payload>()); // one free object to reuse
    for (auto _ : state) {
        auto item = MirelRef::Spawn<Payload>();
        item->a = 1;
        benchmark::DoNotOptimize(item.get());
        MirelRef::Release(std::move(item));
    }
    MirelRef::ClearAll();
}
BENCHMARK(BM_MirelRefSpawnRelease);

// The owner keeps its reference until it goes out of scope: the pool takes a reference of its own.
void BM_MirelRefSpawnReleaseKeepingTheReference(benchmark::State& state) {
    MirelRef::ClearAll();
    MirelRef::Release(MirelRef::Spawn<Payload>());
    for (auto _ : state) {
        auto item = MirelRef::Spawn<Payload>();
        item->a = 1;
        benchmark::DoNotOptimize(item.get());
        MirelRef::Release(item);
    }
    MirelRef::ClearAll();
}
BENCHMARK(BM_MirelRefSpawnReleaseKeepingTheReference);

// Pooled objects are held by std::shared_ptr, so this is the allocation the pool saves.
void BM_BaselineMakeShared(benchmark::State& state) {
    for (auto _ : state) {
        auto item = std::make_shared<Payload>();
        item->a = 1;
        benchmark::DoNotOptimize(item.get());
    }
}
BENCHMARK(BM_BaselineMakeShared);

void BM_BaselineNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        auto* item = new Payload();
        item->a = 1;
        benchmark::DoNotOptimize(item);
        delete item;
    }
}
BENCHMARK(BM_BaselineNewDelete);

} // namespace
