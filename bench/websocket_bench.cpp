// WebSocket framing of 1 KiB frames: serializing a MessageData and splitting frames out of a
// reassembly buffer, each beside a memcpy of the same bytes.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/websocket/byte_buffer.h"
#include "framework/websocket/len_type_splitor.h"
#include "framework/websocket/message_data.h"

namespace {

using MirelFramework::ByteBuffer;
using MirelFramework::LenTypeSplitor;
using MirelFramework::MessageData;

constexpr std::size_t kPayload = 1024;
constexpr int kFramesPerReceive = 16;

void BM_FrameSerialize(benchmark::State& state) {
    const MessageData message(40000, std::vector<std::uint8_t>(kPayload, 0x5A));
    for (auto _ : state) {
        auto frame = message.Serialize();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (kPayload + 6));
}
BENCHMARK(BM_FrameSerialize);

// Baseline: allocate and copy the same number of bytes.
void BM_FrameSerializeMemcpy(benchmark::State& state) {
    const std::vector<std::uint8_t> payload(kPayload + 6, 0x5A);
    for (auto _ : state) {
        std::vector<std::uint8_t> frame(payload.size());
        std::memcpy(frame.data(), payload.data(), payload.size());
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (kPayload + 6));
}
BENCHMARK(BM_FrameSerializeMemcpy);

// One receive of 16 whole frames: append to the buffer, split every frame, clear.
void BM_FrameSplit(benchmark::State& state) {
    std::vector<std::uint8_t> receive;
    for (int i = 0; i < kFramesPerReceive; ++i) {
        const auto frame = MessageData(i, std::vector<std::uint8_t>(kPayload, 0x5A)).Serialize();
        receive.insert(receive.end(), frame.begin(), frame.end());
    }
    ByteBuffer buffer(receive.size());
    LenTypeSplitor splitter;
    for (auto _ : state) {
        buffer.PrepareWrite().Write(std::span<const std::uint8_t>(receive), 0, receive.size()).PrepareRead();
        while (auto message = splitter.Split(buffer.Stream())) {
            benchmark::DoNotOptimize(message->dataBytes.data());
        }
        buffer.Clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(receive.size()));
}
BENCHMARK(BM_FrameSplit);

// Baseline: the same bytes copied into the buffer, then each payload built from its byte range.
void BM_FrameSplitMemcpy(benchmark::State& state) {
    const std::vector<std::uint8_t> receive(kFramesPerReceive * (kPayload + 6), 0x5A);
    std::vector<std::uint8_t> buffer(receive.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), receive.data(), receive.size());
        for (int i = 0; i < kFramesPerReceive; ++i) {
            const std::uint8_t* at = buffer.data() + static_cast<std::size_t>(i) * (kPayload + 6) + 6;
            const std::vector<std::uint8_t> payload(at, at + kPayload);
            benchmark::DoNotOptimize(payload.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(receive.size()));
}
BENCHMARK(BM_FrameSplitMemcpy);

} // namespace
