#include "framework/codec/security_util.h"

#include <map>
#include <memory>

#include "framework/codec/aes_algorithm.h"
#include "framework/codec/xor_algorithm.h"
#include "framework/extension/mirel_extension.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace MirelFramework {
namespace {

using Cache = std::map<CryptoMethod, std::unique_ptr<ICryptoAlgorithm>>;

Cache& TheCache() {
    static Cache cache;
    return cache;
}

const ICryptoAlgorithm& Find(CryptoMethod method) {
    Cache& cache = TheCache();
    if (cache.empty()) {
        // Registered here, not by a static registration, so the linker keeps them.
        engine::TypeRegistry::Register<XORAlgorithm, ICryptoAlgorithm>("MirelFramework.XORAlgorithm");
        engine::TypeRegistry::Register<AESAlgorithm, ICryptoAlgorithm>("MirelFramework.AESAlgorithm");
        for (auto& algorithm : MirelExtension::GetInstanceOfInterface<ICryptoAlgorithm>()) {
            const CryptoMethod key = algorithm->Key();
            cache.emplace(key, std::move(algorithm));
        }
    }
    auto it = cache.find(method);
    if (it == cache.end()) {
        const std::string message = engine::Format("there is no algorithm name [{0}]", method);
        engine::Assert(false, message);
        throw engine::ArgumentError(message);
    }
    return *it->second;
}

} // namespace

ByteArray SecurityUtil::Encrypt(CryptoMethod method, ByteSpan source, ByteSpan key) {
    return Find(method).Encrypt(source, key);
}

ByteArray SecurityUtil::Decrypt(CryptoMethod method, ByteSpan source, ByteSpan key) {
    return Find(method).Decrypt(source, key);
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { TheCache().clear(); })

} // namespace MirelFramework
