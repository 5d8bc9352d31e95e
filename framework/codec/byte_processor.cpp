/*
 * Encodes local data by XORing it with the deployment's key and then deflating the result, and
 * decodes in the reverse order.
 */
#include "framework/codec/byte_processor.h"

#include "framework/codec/deflate_algorithm.h"
#include "framework/codec/deployment_secrets.h"
#include "framework/codec/xor_algorithm.h"

namespace MirelFramework {

ByteArray ByteProcessor::BeforeSerialize(ByteSpan data) const {
    const ByteSpan key = AsBytes(DeploymentSecrets::Current().localDataKey);
    thread_local ByteArray scratch; // the XORed data; reused so steady-state calls allocate only the result
    scratch.assign(data.begin(), data.end());
    XORAlgorithm::ApplyInPlace(scratch, key);
    return DeflateRfc1950Algorithm{}.Encode(scratch);
}

ByteArray ByteProcessor::AfterDeserialize(ByteSpan data) const {
    // This test comes before the key is fetched, so data without the header is returned even when
    // the secrets cannot be read.
    if (data.size() < 2 || data[0] != 0x78 || data[1] != 0x9C) {
        return ByteArray(data.begin(), data.end());
    }
    const ByteSpan key = AsBytes(DeploymentSecrets::Current().localDataKey);
    ByteArray out = DeflateRfc1950Algorithm{}.Decode(data);
    XORAlgorithm::ApplyInPlace(out, key);
    return out;
}

} // namespace MirelFramework
