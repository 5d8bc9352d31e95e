/*
 * Checks the XOR and AES paths of SecurityUtil against results worked out separately with OpenSSL.
 * The helpers at the top rebuild a key and IV from a password with plain SHA-1 calls and run
 * AES-256-CBC through EVP, so the code under test is compared with a second computation and not
 * just with itself. The expected key uses the salt of the test deployment, and one case swaps that
 * deployment to show that the derived key follows it.
 */
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <string>

#include <gtest/gtest.h>

#include "framework/codec/aes_algorithm.h"
#include "framework/codec/security_util.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "tests/support/framework/test_deployment.h"

namespace {

using MirelFramework::AESAlgorithm;
using MirelFramework::ByteArray;
using MirelFramework::CryptoMethod;
using MirelFramework::SecurityUtil;

ByteArray Bytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}

ByteArray Sha1(const ByteArray& data) {
    ByteArray digest(SHA_DIGEST_LENGTH);
    SHA1(data.data(), data.size(), digest.data());
    return digest;
}

ByteArray Concat(const ByteArray& a, const ByteArray& b) {
    ByteArray out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// AES-256-CBC through EVP with an explicit key and IV, padding on or off.
ByteArray EvpAes(const ByteArray& data, const ByteArray& key, const ByteArray& iv, bool encrypt,
                 bool padding) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0);
    // Padding adds between 1 and 16 bytes, so one extra block is enough room; the resize at the
    // end cuts the buffer to the bytes that Update and Final reported.
    ByteArray out(data.size() + 16);
    int n = 0;
    int tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, data.data(), static_cast<int>(data.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

class SecurityUtilTest : public codectest::DeploymentTest {};

TEST_F(SecurityUtilTest, XorRepeatsTheKeyAndUndoesItself) {
    const ByteArray source{0x10, 0x20, 0x30, 0x40, 0x50};
    // The two-byte key wraps around: 0x10^0x01 is 0x11, 0x20^0xF0 is 0xD0, then 0x30 meets 0x01
    // again and gives 0x31. An empty key has nothing to repeat and is refused with ArgumentError.
    const ByteArray key{0x01, 0xF0};
    const ByteArray expected{0x11, 0xD0, 0x31, 0xB0, 0x51};
    EXPECT_EQ(SecurityUtil::Encrypt(CryptoMethod::XOR, source, key), expected);
    EXPECT_EQ(SecurityUtil::Decrypt(CryptoMethod::XOR, expected, key), source);
    EXPECT_THROW(SecurityUtil::Encrypt(CryptoMethod::XOR, source, ByteArray{}), engine::ArgumentError);
}

TEST_F(SecurityUtilTest, AesKeyAndIvFollowTheDerivation) {
    const ByteArray password = Bytes("correct horse");
    // base: SHA-1 of password + salt, then 98 more SHA-1 applications.
    ByteArray base = Sha1(Concat(password, Bytes(codectest::kAesSalt)));
    for (int i = 0; i < 98; ++i) {
        base = Sha1(base);
    }
    const ByteArray block0 = Sha1(base);
    const ByteArray block1 = Sha1(Concat(Bytes("1"), base));
    const ByteArray block2 = Sha1(Concat(Bytes("2"), base));
    // The key needs 32 bytes and a digest has 20, so all of block0 is followed by the first 12
    // bytes of block1.
    ByteArray key(block0.begin(), block0.end());
    key.insert(key.end(), block1.begin(), block1.begin() + 12);
    // The 16-byte IV is bytes 8 to 15 of block0 followed by bytes 0 to 7 of block2.
    ByteArray iv(block0.begin() + 8, block0.begin() + 16);
    iv.insert(iv.end(), block2.begin(), block2.begin() + 8);

    const auto material = AESAlgorithm::DeriveKey(password);
    EXPECT_EQ(ByteArray(material.key.begin(), material.key.end()), key);
    EXPECT_EQ(ByteArray(material.iv.begin(), material.iv.end()), iv);

    const ByteArray plain = Bytes("attack at dawn, bring snacks");
    EXPECT_EQ(SecurityUtil::Encrypt(CryptoMethod::AES, plain, password), EvpAes(plain, key, iv, true, true));
}

TEST_F(SecurityUtilTest, AesRoundTripsWholeAndPartialBlocks) {
    const ByteArray password = Bytes("pw");
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        const ByteArray plain(size, static_cast<std::uint8_t>(size));
        const ByteArray cipher = SecurityUtil::Encrypt(CryptoMethod::AES, plain, password);
        // Full blocks get padding too: 0 bytes give 16, 15 give 16, 16 give 32 and 1000 give 1008.
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(SecurityUtil::Decrypt(CryptoMethod::AES, cipher, password), plain) << size << " bytes";
    }
}

TEST_F(SecurityUtilTest, AesBadPaddingFails) {
    const ByteArray password = Bytes("pw");
    const auto material = AESAlgorithm::DeriveKey(password);
    const ByteArray key(material.key.begin(), material.key.end());
    const ByteArray iv(material.iv.begin(), material.iv.end());
    // One block whose last byte, 0x00, is no PKCS#7 padding.
    const ByteArray badPadding = EvpAes(ByteArray(16, 0x00), key, iv, true, false);
    // Sixteen bytes encrypt to 32, and dropping one leaves 31, which is not a whole number of
    // blocks.
    ByteArray wrongLength = SecurityUtil::Encrypt(CryptoMethod::AES, Bytes("sixteen bytes!!!"), password);
    wrongLength.pop_back();
    EXPECT_THROW(SecurityUtil::Decrypt(CryptoMethod::AES, badPadding, password), engine::IoError);
    EXPECT_THROW(SecurityUtil::Decrypt(CryptoMethod::AES, wrongLength, password), engine::IoError);
}

TEST_F(SecurityUtilTest, AesSaltComesFromTheDeployment) {
    // Taken before the deployment changes, since the same password must give another key under the
    // new salt.
    const auto before = AESAlgorithm::DeriveKey(Bytes("pw"));
    UseDeployment(R"({"localDataKey": "TestLocalDataKey-24chars", "aesSalt": "OtherSlt",
                      "nibSalt": "NibSaltForTests12345", "nibEncByte": 1, "nibDecByte": 2})");
    EXPECT_NE(AESAlgorithm::DeriveKey(Bytes("pw")).key, before.key);
}

TEST_F(SecurityUtilTest, UnregisteredMethodAssertsThenThrows) {
    // The sink has to exist before the call to catch the assert, which is logged ahead of the
    // exception.
    engine::CaptureSink log;
    EXPECT_THROW(SecurityUtil::Decrypt(static_cast<CryptoMethod>(9), Bytes("x"), Bytes("k")),
                 engine::ArgumentError);
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "there is no algorithm name [9]"), 1u);
}

} // namespace
