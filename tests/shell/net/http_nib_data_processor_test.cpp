/*
 * Tests the codec that wraps request and response bodies, using a separate encoder and decoder
 * from the test support as the reference. A frame is two header bytes, a 16-byte salted MD5 and
 * the payload, which is a zlib stream with each byte XORed with a key. Requests use encByte and
 * responses decByte, so a frame made for one direction cannot stand in for the other. The digest
 * covers the masked payload, which lets a receiver check it before unmasking or inflating.
 * Failures come back as a code without data, and the log capture shows which of them were reported
 * as exceptions.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "shell/net/http_nib_data_processor.h"
#include "tests/support/framework/test_deployment.h"
#include "tests/support/shell/fake_game_server.h"

namespace {

using MirelFramework::ByteArray;
using NibGame::HttpNibDataProcessor;
namespace nibwire = nibtest::nibwire;

// These values must agree with the deployment that the fixture installs, because the processor
// takes its salt and keys from there while the reference codec takes them from here.
const nibtest::NibSecrets kSecrets{codectest::kNibSalt, 17, 201};

ByteArray Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const ByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Text that compresses poorly, of the given size.
std::string Noise(std::size_t size) {
    std::string text(size, '\0');
    std::uint32_t state = 12345;
    for (auto& c : text) {
        // A linear congruential step with a fixed seed: unsigned overflow wraps by definition, so
        // every run gets the same bytes. The top eight bits are used because the low bits of such
        // a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return text;
}

// Header bytes, the salted digest of payload under salt, then payload.
ByteArray WithPayload(const ByteArray& payload, const std::string& salt = kSecrets.salt) {
    ByteArray framed{0x00, 0x64};
    // The digest is computed here for whatever payload is passed in, so a deliberately broken
    // payload still gets past the hash check and reaches the later stages.
    const auto digest = nibwire::SaltedMd5(salt, payload);
    framed.insert(framed.end(), digest.begin(), digest.end());
    framed.insert(framed.end(), payload.begin(), payload.end());
    return framed;
}

ByteArray PayloadOf(const ByteArray& framed) {
    // 18 is the 2 header bytes plus the 16 digest bytes. The frame must be at least that long, or
    // the range would start past its end.
    return {framed.begin() + 18, framed.end()};
}

class NibProcessorTest : public codectest::DeploymentTest {
protected:
    HttpNibDataProcessor nib;
    engine::CaptureSink log;
};

TEST_F(NibProcessorTest, RequestFramesMatchTheIndependentDecoder) {
    // The empty body is included because it still compresses to a non-empty stream, and the 64 KiB
    // of noise because its output stays large.
    for (const std::string& body :
         {std::string(), std::string("hello"), std::string(R"([{"v":"1.0"},[{}]])"), Noise(64 * 1024)}) {
        SCOPED_TRACE(body.size());
        const auto result = nib.ProcessRequest(Bytes(body));
        ASSERT_EQ(result.code, 0);
        ASSERT_TRUE(result.data.has_value());
        const ByteArray& framed = *result.data;
        // 2 header bytes, 16 digest bytes and the 2 bytes of the zlib header, so the indexing
        // below stays in range.
        ASSERT_GE(framed.size(), 20u);
        EXPECT_EQ(framed[0], 0x00);
        EXPECT_EQ(framed[1], 0x64);
        const ByteArray payload = PayloadOf(framed);
        EXPECT_EQ(ByteArray(framed.begin() + 2, framed.begin() + 18),
                  nibwire::SaltedMd5(kSecrets.salt, payload));
        // 0x78 0x9C opens a zlib stream at the default level. Masked with 17 (0x11) the two bytes
        // become 0x69 and 0x8D.
        EXPECT_EQ(payload[0], 0x78 ^ kSecrets.encByte);
        EXPECT_EQ(payload[1], 0x9C ^ kSecrets.encByte);
        EXPECT_EQ(nibwire::UnframeRequest(framed, kSecrets), body);
    }
}

TEST_F(NibProcessorTest, TheSaltAndKeysComeFromTheDeployment) {
    EXPECT_EQ(Text(nib.Salt()), codectest::kNibSalt);
    EXPECT_EQ(nib.EncByte(), kSecrets.encByte);
    EXPECT_EQ(nib.DecByte(), kSecrets.decByte);
    const auto digest = nib.Md5WithSalt({});
    EXPECT_EQ(ByteArray(digest.begin(), digest.end()), nibwire::SaltedMd5(kSecrets.salt, {}));
}

TEST_F(NibProcessorTest, ResponsesFromTheIndependentEncoderAreUnframed) {
    for (const std::string& body : {std::string(), std::string("[{\"errCode\":0},[]]"), Noise(64 * 1024)}) {
        SCOPED_TRACE(body.size());
        const auto result = nib.ProcessResponse(nibwire::FrameResponse(body, kSecrets));
        ASSERT_EQ(result.code, 0);
        ASSERT_TRUE(result.data.has_value());
        EXPECT_EQ(Text(*result.data), body);
    }
}

TEST_F(NibProcessorTest, AnyHeaderBytesAndTrailingBytesAreAccepted) {
    // The header is 0xFF 0x01 where requests carry 0x00 0x64; a response is accepted without
    // looking at those two bytes.
    const auto odd = nibwire::Frame("answer", kSecrets.salt, kSecrets.decByte, 0xFF, 0x01);
    EXPECT_EQ(Text(nib.ProcessResponse(odd).data.value_or(ByteArray{})), "answer");

    ByteArray payload = PayloadOf(nibwire::FrameResponse("answer", kSecrets));
    for (std::uint8_t junk : {0x00, 0x13, 0x37}) {
        // Each junk byte is masked like the rest, so it unmasks to 0x00, 0x13 or 0x37 after the
        // end of the zlib stream. The digest is then rebuilt over the longer payload, leaving the
        // inflater as the one to ignore the tail.
        payload.push_back(static_cast<std::uint8_t>(junk ^ kSecrets.decByte));
    }
    const auto result = nib.ProcessResponse(WithPayload(payload));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(Text(result.data.value_or(ByteArray{})), "answer");
}

TEST_F(NibProcessorTest, BrokenResponsesFailWithTheirCodes) {
    const ByteArray good = nibwire::FrameResponse(std::string(1000, 'a') + "end", kSecrets);
    auto tamperedDigest = good;
    // Index 5 lies in the digest, which fills bytes 2 to 17, while the last byte of the frame
    // belongs to the payload. One flipped bit in either place must give the same hash error.
    tamperedDigest[5] ^= 0x01;
    auto tamperedPayload = good;
    tamperedPayload.back() ^= 0x01;
    auto garbage = Bytes("definitely not deflate data");
    for (auto& byte : garbage) {
        byte ^= kSecrets.decByte;
    }
    // A correct zlib header in front of the garbage moves the failure into the deflate data itself
    // instead of the header check.
    garbage[0] = 0x78 ^ kSecrets.decByte;
    garbage[1] = 0x9C ^ kSecrets.decByte;
    auto truncated = PayloadOf(good);
    truncated.resize(truncated.size() / 2);

    struct Case {
        std::string name;
        ByteArray input;
        std::int32_t code;
    };
    // Three groups: a digest that does not match, input too short to hold one (17 bytes is one
    // short of 18), and payloads whose digest is right but which cannot be inflated. The last two
    // groups share Code_Exception.
    const std::vector<Case> cases{
        {"tampered digest", tamperedDigest, HttpNibDataProcessor::Code_Hash_Error},
        {"tampered payload", tamperedPayload, HttpNibDataProcessor::Code_Hash_Error},
        {"other salt", nibwire::Frame("answer", "AnotherSaltOf20Chars", kSecrets.decByte),
         HttpNibDataProcessor::Code_Hash_Error},
        {"empty", {}, HttpNibDataProcessor::Code_Exception},
        {"17 bytes", ByteArray(good.begin(), good.begin() + 17), HttpNibDataProcessor::Code_Exception},
        {"no payload", WithPayload({}), HttpNibDataProcessor::Code_Exception},
        {"bad inflate", WithPayload(garbage), HttpNibDataProcessor::Code_Exception},
        {"truncated stream", WithPayload(truncated), HttpNibDataProcessor::Code_Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const auto result = nib.ProcessResponse(c.input);
        EXPECT_EQ(result.code, c.code);
        EXPECT_FALSE(result.data.has_value());
        // The comparison turns into 1 or 0: exactly one logged exception for Code_Exception and
        // none for a hash mismatch. Clearing the log at the top of the loop keeps the count per
        // case.
        EXPECT_EQ(log.OfKind(engine::LogKind::Exception).size(),
                  c.code == HttpNibDataProcessor::Code_Exception);
    }
}

TEST_F(NibProcessorTest, AnswersOverTheCapFail) {
    EXPECT_EQ(nib.MaxInflatedSize(), std::size_t{32} << 20);
    nib.SetMaxInflatedSize(1000);
    // The limit is inclusive and counts inflated bytes: 1000 pass and 1001 fail, although a run of
    // one letter is far smaller in compressed form.
    EXPECT_EQ(nib.ProcessResponse(nibwire::FrameResponse(std::string(1000, 'z'), kSecrets)).code, 0);
    const auto over = nib.ProcessResponse(nibwire::FrameResponse(std::string(1001, 'z'), kSecrets));
    EXPECT_EQ(over.code, HttpNibDataProcessor::Code_Exception);
    EXPECT_FALSE(over.data.has_value());
}

TEST_F(NibProcessorTest, WithoutADeploymentBothSidesFail) {
    RemoveDeployment();
    // Built after the deployment is gone, so it cannot have picked up the salt or keys beforehand.
    // Both directions must report a code and a log entry instead of letting an exception escape.
    HttpNibDataProcessor fresh;
    EXPECT_EQ(fresh.ProcessRequest(Bytes("body")).code, HttpNibDataProcessor::Code_Exception);
    EXPECT_EQ(fresh.ProcessResponse(nibwire::FrameResponse("answer", kSecrets)).code,
              HttpNibDataProcessor::Code_Exception);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "deployment"));
}

} // namespace
