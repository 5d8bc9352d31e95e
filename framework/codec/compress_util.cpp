/*
 * Routes each compression call to the algorithm whose Key matches the method, and holds the
 * process-wide cap on inflated size. The cap is one atomic number that the process reset sets back
 * to its default.
 */
#include "framework/codec/compress_util.h"

#include <atomic>
#include <string>

#include "framework/codec/deflate_algorithm.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"

namespace MirelFramework {
namespace {

// Made on the first call, so it is ready even for code that runs during static initialisation.
std::atomic<std::size_t>& Limit() {
    static std::atomic<std::size_t> limit{CompressUtil::kDefaultInflateLimit};
    return limit;
}

const ICompressAlgorithm& Find(CompressMethod method) {
    // The program's compression algorithms; they keep no state, so one of each serves every thread.
    static const DelfateAlgorithm deflate;
    static const DeflateRfc1950Algorithm rfc1950;
    static const ICompressAlgorithm* const algorithms[] = {&deflate, &rfc1950};
    // The search goes by Key(), so the order of the table need not follow the enum.
    for (const ICompressAlgorithm* algorithm : algorithms) {
        if (algorithm->Key() == method) {
            return *algorithm;
        }
    }
    const std::string message = engine::Format("there is no algorithm named [{0}]", method);
    engine::Assert(false, message);
    // Still needed when Assert returns, since there is no algorithm to return a reference to.
    throw engine::ArgumentError(message);
}

} // namespace

ByteArray CompressUtil::Encode(CompressMethod method, ByteSpan source) {
    return Find(method).Encode(source);
}

ByteArray CompressUtil::Decode(CompressMethod method, ByteSpan source) {
    return Find(method).Decode(source);
}

std::size_t CompressUtil::InflateLimit() {
    // Relaxed order is enough because the number stands alone and publishes no other data.
    return Limit().load(std::memory_order_relaxed);
}

void CompressUtil::SetInflateLimit(std::size_t bytes) {
    Limit().store(bytes, std::memory_order_relaxed);
}

NIB_PROCESS_RESET(engine::ResetStage::State,
                  [] { CompressUtil::SetInflateLimit(CompressUtil::kDefaultInflateLimit); })

} // namespace MirelFramework
