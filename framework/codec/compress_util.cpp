#include "framework/codec/compress_util.h"

#include <atomic>
#include <map>
#include <memory>

#include "framework/codec/deflate_algorithm.h"
#include "framework/extension/mirel_extension.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace MirelFramework {
namespace {

using Cache = std::map<CompressMethod, std::unique_ptr<ICompressAlgorithm>>;

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::atomic<std::size_t>& Limit() {
    static std::atomic<std::size_t> limit{CompressUtil::kDefaultInflateLimit};
    return limit;
}

const ICompressAlgorithm& Find(CompressMethod method) {
    Cache& cache = TheCache();
    if (cache.empty()) {
        // Registered here, not by a static registration, so the linker keeps them.
        engine::TypeRegistry::Register<DelfateAlgorithm, ICompressAlgorithm>(
            "MirelFramework.DelfateAlgorithm");
        engine::TypeRegistry::Register<DeflateRfc1950Algorithm, ICompressAlgorithm>(
            "MirelFramework.DeflateRfc1950Algorithm");
        for (auto& algorithm : MirelExtension::GetInstanceOfInterface<ICompressAlgorithm>()) {
            const CompressMethod key = algorithm->Key();
            cache.emplace(key, std::move(algorithm));
        }
    }
    auto it = cache.find(method);
    if (it == cache.end()) {
        const std::string message = engine::Format("there is no algorithm named [{0}]", method);
        engine::Assert(false, message);
        throw engine::ArgumentError(message);
    }
    return *it->second;
}

} // namespace

ByteArray CompressUtil::Encode(CompressMethod method, ByteSpan source) {
    return Find(method).Encode(source);
}

ByteArray CompressUtil::Decode(CompressMethod method, ByteSpan source) {
    return Find(method).Decode(source);
}

std::size_t CompressUtil::InflateLimit() {
    return Limit().load(std::memory_order_relaxed);
}

void CompressUtil::SetInflateLimit(std::size_t bytes) {
    Limit().store(bytes, std::memory_order_relaxed);
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    TheCache().clear();
    CompressUtil::SetInflateLimit(CompressUtil::kDefaultInflateLimit);
})

} // namespace MirelFramework
