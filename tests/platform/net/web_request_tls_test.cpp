/*
 * Runs an HTTPS download against a local server that presents a self-signed certificate, and
 * checks that it ends as a connection error with no response. A helper writes a new key and
 * certificate into a temporary directory, and the server is built from those two files. The test
 * steps the player until the request is done or five seconds have passed, then shuts everything
 * down and compares the results.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/process_state.h"
#include "platform/net/web_request.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/net/http_test_server.h"

namespace {

using net::WebRequest;
using net::WebRequestResult;

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    ASSERT_TRUE(key && cert);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name and the certificate's own key signs it, so no chain
    // leads from it to another authority.
    X509_set_issuer_name(cert.get(), name);
    ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);

    FILE* certFile = std::fopen(certPath.c_str(), "wb");
    FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    ASSERT_TRUE(certFile && keyFile);
    PEM_write_X509(certFile, cert.get());
    PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    // Closing flushes the buffered PEM text, so both files are complete before the server is built
    // from their paths.
    std::fclose(certFile);
    std::fclose(keyFile);
}

using WebRequestTlsTest = nibtest::PlayerTest;

TEST_F(WebRequestTlsTest, AnUntrustedCertificateIsAConnectionError) {
    nibtest::TempDir dir;
    const std::string certPath = (dir / "cert.pem").string();
    const std::string keyPath = (dir / "key.pem").string();
    // An ASSERT inside the helper returns from the helper alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(WriteSelfSignedCertificate(certPath, keyPath));
    nibtest::HttpTestServer server(certPath, keyPath);
    server.Start();

    auto buffer = std::make_shared<net::DownloadHandlerBuffer>();
    auto request = std::make_shared<WebRequest>(server.Url("/echo"));
    request->SetDownloadHandler(buffer);
    request->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        player.Step();
        std::this_thread::yield();
    }

    engine::ResetProcessState();
    server.Stop();
    // A failed ASSERT leaves the test at once, so this check comes after the reset and the server
    // stop.
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_TRUE(buffer->Data().empty());
}

} // namespace
