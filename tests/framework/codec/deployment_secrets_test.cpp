/*
 * Covers reading the deployment secrets through Current and parsing their JSON through Parse. The
 * fixture supplies a deployment resource, which a test can remove or replace to see when it is
 * read again. The parsing test swaps one member at a time in an otherwise valid object, so each
 * error can be tied to one key, and checks that no secret text reaches the message or the log.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/codec/deployment_secrets.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "tests/support/framework/test_deployment.h"

namespace {

using MirelFramework::DeploymentSecrets;

class DeploymentSecretsTest : public codectest::DeploymentTest {};

TEST_F(DeploymentSecretsTest, ReadsTheDeploymentResource) {
    const DeploymentSecrets& secrets = DeploymentSecrets::Current();
    EXPECT_EQ(secrets.localDataKey, codectest::kLocalDataKey);
    EXPECT_EQ(secrets.aesSalt, codectest::kAesSalt);
    EXPECT_EQ(secrets.nibSalt, codectest::kNibSalt);
    EXPECT_EQ(secrets.nibEncByte, 17);
    EXPECT_EQ(secrets.nibDecByte, 201);
}

TEST_F(DeploymentSecretsTest, MissingResourceFailsAndIsReadAgainLater) {
    // The failed read must not be remembered: once a deployment is in place again, the next call
    // to Current has to succeed.
    RemoveDeployment();
    EXPECT_THROW(DeploymentSecrets::Current(), engine::InvalidOperationError);
    UseDeployment(codectest::TestDeploymentJson());
    EXPECT_EQ(DeploymentSecrets::Current().aesSalt, codectest::kAesSalt);
}

TEST_F(DeploymentSecretsTest, MalformedValuesNameTheKeyButNeverAValue) {
    // These five members form the accepted object, with strings of 24, 8 and 20 characters. The
    // bad cases replace or drop one of them.
    const std::string key = R"("localDataKey": "SecretLocalKey-24-chars!")";
    const std::string salt = R"("aesSalt": "SaltSalt")";
    const std::string nib = R"("nibSalt": "TwentyCharsNibSalt!!")";
    const std::string enc = R"("nibEncByte": 1)";
    const std::string dec = R"("nibDecByte": 2)";
    auto object = [](std::initializer_list<std::string> members) {
        std::string json = "{";
        for (const std::string& m : members) {
            // The text starts as a lone brace of size 1, so the separator is added only from the
            // second member on.
            json += (json.size() > 1 ? ", " : "") + m;
        }
        return json + "}";
    };
    struct Case {
        std::string json;
        // Empty when the JSON must parse without an error.
        std::string named; // what the message must name
    };
    const Case cases[] = {
        {object({key, salt, nib, enc, dec}), ""},
        {object({salt, nib, enc, dec}), "\"localDataKey\" is missing"},
        {object({key, nib, enc, dec}), "\"aesSalt\" is missing"},
        {object({key, salt, enc, dec}), "\"nibSalt\" is missing"},
        {object({key, salt, nib, dec}), "\"nibEncByte\" is missing"},
        {object({key, salt, nib, enc}), "\"nibDecByte\" is missing"},
        {object({R"("localDataKey": "SecretLocalKey-23-chars")", salt, nib, enc, dec}),
         "\"localDataKey\" must be"},
        {object({key, R"("aesSalt": "SaltSal\u00e9")", nib, enc, dec}), "\"aesSalt\" must be"},
        {object({key, R"("aesSalt": 12345678)", nib, enc, dec}), "\"aesSalt\" must be"},
        {object({key, salt, R"("nibSalt": "short")", enc, dec}), "\"nibSalt\" must be"},
        {object({key, salt, nib, R"("nibEncByte": 256)", dec}), "\"nibEncByte\" must be"},
        {object({key, salt, nib, R"("nibEncByte": -1)", dec}), "\"nibEncByte\" must be"},
        {object({key, salt, nib, enc, R"("nibDecByte": 1.5)"}), "\"nibDecByte\" must be"},
        {object({key, salt, nib, enc, R"("nibDecByte": "2")"}), "\"nibDecByte\" must be"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"localDataKey\": \"SecretLocalKey-24-chars!\", oops", "not valid JSON"},
    };
    engine::CaptureSink log;
    for (const Case& c : cases) {
        if (c.named.empty()) {
            EXPECT_NO_THROW(DeploymentSecrets::Parse(c.json));
            continue;
        }
        try {
            DeploymentSecrets::Parse(c.json);
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const engine::InvalidOperationError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            // The searched prefixes are shared by the good and bad forms of the key and of the
            // salt, so a partly quoted value is caught too.
            EXPECT_EQ(message.find("SecretLocalKey"), std::string::npos) << message;
            EXPECT_EQ(message.find("SaltSal"), std::string::npos) << message;
        }
    }
    // The sink was opened before the loop, so this covers the accepted object as well as the
    // rejected ones.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
