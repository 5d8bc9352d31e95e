// The local-data encoding (ByteProcessor: XOR with the key, then deflate behind 0x78 0x9C, one
// reused zlib context per thread) beside zlib's one-shot compress2, and beside a user's own decode
// (one-shot uncompress into a fresh buffer, then the XOR) on the same inputs.

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/codec/byte_processor.h"
#include "framework/codec/bytes.h"
#include "framework/codec/deployment_secrets.h"
#include "framework/codec/xor_algorithm.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "tests/support/framework/scratch_deployment.h"

namespace {

using MirelFramework::ByteArray;
using MirelFramework::ByteProcessor;

// Save-game-like JSON text of the given size.
ByteArray SaveData(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i) {
        text += "{\"id\":" + std::to_string(i * 7919 % 100003) + ",\"level\":" + std::to_string(i % 60) +
                ",\"coins\":" + std::to_string(i * 37 % 5000) + ",\"name\":\"item_" + std::to_string(i) +
                "\"},";
    }
    text.resize(size);
    return ByteArray(text.begin(), text.end());
}

void BM_LocalDataEncode(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("codec-bench");
    const ByteArray input = SaveData(static_cast<std::size_t>(state.range(0)));
    const ByteProcessor processor;
    for (auto _ : state) {
        benchmark::DoNotOptimize(processor.BeforeSerialize(input));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LocalDataEncode)->Arg(1024)->Arg(64 * 1024);

void BM_RawZlibCompress(benchmark::State& state) {
    const ByteArray input = SaveData(static_cast<std::size_t>(state.range(0)));
    ByteArray out(compressBound(static_cast<uLong>(input.size())));
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RawZlibCompress)->Arg(1024)->Arg(64 * 1024);

void BM_LocalDataDecode(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("codec-bench");
    const ByteProcessor processor;
    const ByteArray encoded = processor.BeforeSerialize(SaveData(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(processor.AfterDeserialize(encoded));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LocalDataDecode)->Arg(1024)->Arg(64 * 1024);

// What a user's own decode does: inflate into a fresh buffer of the known size, then undo the
// repeating-key XOR.
void BM_RawZlibUncompressAndXor(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("codec-bench");
    const std::string& key = MirelFramework::DeploymentSecrets::Current().localDataKey;
    // The stored bytes: the save data XORed with the key, then compressed.
    ByteArray input = SaveData(static_cast<std::size_t>(state.range(0)));
    MirelFramework::XORAlgorithm::ApplyInPlace(input, MirelFramework::AsBytes(key));
    ByteArray compressed(compressBound(static_cast<uLong>(input.size())));
    uLongf compressedSize = static_cast<uLongf>(compressed.size());
    compress2(compressed.data(), &compressedSize, input.data(), static_cast<uLong>(input.size()),
              Z_DEFAULT_COMPRESSION);
    for (auto _ : state) {
        ByteArray out(input.size());
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, compressed.data(), compressedSize);
        std::size_t k = 0;
        for (std::uint8_t& byte : out) {
            byte ^= static_cast<std::uint8_t>(key[k]);
            k = k + 1 == key.size() ? 0 : k + 1;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RawZlibUncompressAndXor)->Arg(1024)->Arg(64 * 1024);

} // namespace
