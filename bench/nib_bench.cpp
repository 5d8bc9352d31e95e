// The "nib" framing of the game-server bodies (HttpNibDataProcessor: request framing plus response
// unframing) beside the zlib and MD5 work it is made of: raw deflate, raw inflate and MD5 of the
// compressed bytes on both sides, with reused zlib contexts. The framing should cost little more.

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/codec/bytes.h"
#include "framework/codec/deployment_secrets.h"
#include "framework/codec/zlib_stream.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "shell/net/http_nib_data_processor.h"
#include "tests/support/framework/scratch_deployment.h"

namespace {

using MirelFramework::ByteArray;
using NibGame::HttpNibDataProcessor;

// Game-server-like JSON text of the given size.
ByteArray Body(std::size_t size) {
    // The opening holds a small status object and starts a second array; the loop then appends
    // records until the text reaches size.
    std::string text = "[{\"ts\":1700000000,\"errCode\":0,\"st\":0},[";
    for (int i = 0; text.size() < size; ++i) {
        // The changing id, version and name keep the records from being identical, so the
        // compressor has some real work. The multiplication scatters the ids: i = 1 gives 7919,
        // and i = 13 gives 102947 % 100003 = 2944.
        text += "{\"id\":" + std::to_string(i * 7919 % 100003) + ",\"resVersion\":\"1.2." +
                std::to_string(i % 97) + "\",\"name\":\"item_" + std::to_string(i) + "\"},";
    }
    // The loop stops at or past size, so this cuts the text to exactly size bytes, usually in the
    // middle of a record. The result only has to look like JSON to a compressor; it does not
    // parse.
    text.resize(size);
    return ByteArray(text.begin(), text.end());
}

// A response frame of body under the processor's response key.
ByteArray ResponseFrame(HttpNibDataProcessor& nib, const ByteArray& body) {
    // 0x78 0x9C is the usual two-byte zlib header, which raw deflate does not write itself.
    ByteArray payload{0x78, 0x9C};
    MirelFramework::zlib_stream::DeflateRaw(body, payload);
    // The header is XORed along with the compressed data.
    for (auto& byte : payload) {
        byte ^= nib.DecByte();
    }
    // The digest covers the bytes after the XOR, so this has to follow the loop above.
    const auto digest = nib.Md5WithSalt(payload);
    // Frame layout: two fixed bytes, then the digest, then the XORed payload.
    ByteArray framed{0x00, 0x64};
    framed.insert(framed.end(), digest.begin(), digest.end());
    framed.insert(framed.end(), payload.begin(), payload.end());
    return framed;
}

void BM_NibFrameAndUnframe(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("nib-bench");
    HttpNibDataProcessor nib;
    const ByteArray body = Body(static_cast<std::size_t>(state.range(0)));
    // Built once before the loop, so the cost of making the response is not measured.
    const ByteArray response = ResponseFrame(nib, body);
    for (auto _ : state) {
        auto request = nib.ProcessRequest(body);
        auto answer = nib.ProcessResponse(response);
        // The codes are checked first because the data pointers are dereferenced below.
        if (request.code != 0 || answer.code != 0) {
            state.SkipWithError("framing failed");
            break;
        }
        benchmark::DoNotOptimize(request.data->data());
        benchmark::DoNotOptimize(answer.data->data());
    }
    // Each iteration handles the body twice, once out and once in, so the 1024 case counts 2048
    // bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_NibFrameAndUnframe)->Arg(1024)->Arg(64 * 1024);

// The digest buffer must hold at least the 16 bytes of an MD5; the written size is dropped.
void Md5(const ByteArray& bytes, unsigned char* digest) {
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
}

void BM_RawDeflateInflateMd5(benchmark::State& state) {
    const ByteArray body = Body(static_cast<std::size_t>(state.range(0)));
    z_stream deflater;
    // Zeroed allocator fields make zlib use its default allocator, and they must be set before the
    // init call.
    std::memset(&deflater, 0, sizeof(deflater));
    // Negative window bits select raw deflate with a 32 KiB window and no zlib header or checksum;
    // the inflater has to match.
    deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z_stream inflater;
    std::memset(&inflater, 0, sizeof(inflater));
    inflateInit2(&inflater, -15);
    // deflateBound gives the worst-case size, so one Z_FINISH call can write the whole output.
    ByteArray compressed(deflateBound(&deflater, static_cast<uLong>(body.size())));
    unsigned char digest[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        // A reset keeps the memory of the stream, so the loop does not pay for setting up a
        // context.
        deflateReset(&deflater);
        deflater.next_in = const_cast<Bytef*>(body.data());
        deflater.avail_in = static_cast<uInt>(body.size());
        // The previous iteration shrank the array to its output, so it is grown back to full
        // capacity.
        compressed.resize(compressed.capacity());
        deflater.next_out = compressed.data();
        deflater.avail_out = static_cast<uInt>(compressed.size());
        deflate(&deflater, Z_FINISH);
        // avail_out is the space left over: with 1100 bytes offered and 800 left, 300 are kept.
        compressed.resize(compressed.size() - deflater.avail_out);
        Md5(compressed, digest);

        // The second digest stands for the check on the receiving side.
        Md5(compressed, digest);
        ByteArray out(body.size());
        inflateReset(&inflater);
        inflater.next_in = compressed.data();
        inflater.avail_in = static_cast<uInt>(compressed.size());
        inflater.next_out = out.data();
        inflater.avail_out = static_cast<uInt>(out.size());
        inflate(&inflater, Z_FINISH);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(digest);
    }
    deflateEnd(&deflater);
    inflateEnd(&inflater);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_RawDeflateInflateMd5)->Arg(1024)->Arg(64 * 1024);

} // namespace
