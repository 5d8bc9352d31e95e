// The engine's rotation helpers beside the raw glm calls they wrap or replace.
#define GLM_ENABLE_EXPERIMENTAL
#include <benchmark/benchmark.h>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine/quaternion_math.h"

namespace {

// angleAxis needs a unit axis, hence the normalize.
const glm::quat kFrom = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 3)));
const glm::quat kTo = glm::angleAxis(2.1f, glm::normalize(glm::vec3(-2, 1, 0.5f)));
// Already unit length, so both rotation benchmarks get input that glm::rotation accepts.
const glm::vec3 kA = glm::normalize(glm::vec3(0.2f, 0.9f, -0.4f));
const glm::vec3 kB = glm::normalize(glm::vec3(-0.7f, 0.1f, 0.7f));

void BM_EngineSlerp(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::QuaternionMath::Slerp(kFrom, kTo, t));
        // Sweeps t from 0 to about 1 in steps of 0.001 and starts again, so the timing covers the
        // whole arc and not a single blend factor. The glm benchmark uses the same sweep.
        t = t < 1.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_EngineSlerp);

void BM_GlmSlerp(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(glm::slerp(kFrom, kTo, t));
        t = t < 1.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_GlmSlerp);

void BM_EngineFromToRotation(benchmark::State& state) {
    glm::vec3 a = kA;
    for (auto _ : state) {
        // Makes the compiler assume that a may have changed, so it cannot compute the rotation
        // once and reuse it across iterations.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(engine::QuaternionMath::FromToRotation(a, kB));
    }
}
BENCHMARK(BM_EngineFromToRotation);

// glm::rotation expects unit vectors; the engine's helper normalises its inputs itself.
void BM_GlmRotation(benchmark::State& state) {
    glm::vec3 a = kA;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(glm::rotation(a, kB));
    }
}
BENCHMARK(BM_GlmRotation);

} // namespace
