/*
 * Routes each call to the cipher whose Key() equals the requested method and returns that cipher's
 * result unchanged.
 */
#include "framework/codec/security_util.h"

#include <string>

#include "framework/codec/aes_algorithm.h"
#include "framework/codec/xor_algorithm.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace MirelFramework {
namespace {

const ICryptoAlgorithm& Find(CryptoMethod method) {
    // The program's ciphers; they keep no state, so one of each serves every thread.
    static const XORAlgorithm xorCipher;
    static const AESAlgorithm aes;
    // A new cipher needs a static instance above and its address here; the search takes the first
    // match.
    static const ICryptoAlgorithm* const algorithms[] = {&xorCipher, &aes};
    for (const ICryptoAlgorithm* algorithm : algorithms) {
        if (algorithm->Key() == method) {
            return *algorithm;
        }
    }
    // Reached when no cipher matches; the throw ensures that Find never ends without a reference,
    // even if the assertion returns.
    const std::string message = engine::Format("there is no algorithm name [{0}]", method);
    engine::Assert(false, message);
    throw engine::ArgumentError(message);
}

} // namespace

ByteArray SecurityUtil::Encrypt(CryptoMethod method, ByteSpan source, ByteSpan key) {
    return Find(method).Encrypt(source, key);
}

ByteArray SecurityUtil::Decrypt(CryptoMethod method, ByteSpan source, ByteSpan key) {
    return Find(method).Decrypt(source, key);
}

} // namespace MirelFramework
