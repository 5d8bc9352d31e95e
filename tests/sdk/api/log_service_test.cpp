/*
 * Checks how engine log entries become SDK reports: which kind leads to which call, where the
 * filter text goes, and when nothing is forwarded. The tests write through engine::Log and then
 * compare the call texts recorded in fake->calls. Reporting happens within the log call itself, so
 * the expectations can follow directly.
 */
#include "sdk/api/log_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "tests/support/sdk/fake_sdk_client.h"

namespace {

using namespace WySdk::Api;

class LogServiceTest : public sdktest::FacadeTest {
protected:
    LogServiceTest() {
        SdkClient::Instance();
        // Drops whatever was recorded while getting the instance, so that comparisons of the whole
        // list start from empty.
        fake->calls.clear();
    }
};

TEST_F(LogServiceTest, EachLogKindGivesItsReport) {
    struct Case {
        engine::LogKind kind;
        bool collectWaring;
        std::vector<std::string> expected;
    };
    // Warning is tried with both flag values: off gives no report, on gives one ending in WARN.
    // Info stays unreported even with the flag on.
    const Case cases[] = {
        {engine::LogKind::Error, false, {"SaveLogInfo(boom|at f()|NATIVE)"}},
        {engine::LogKind::Assert, false, {"SaveCrashInfo(boom|at f()|NATIVE)"}},
        {engine::LogKind::Exception, false, {"SaveCrashInfo(boom|at f()|NATIVE)"}},
        {engine::LogKind::Warning, false, {}},
        {engine::LogKind::Warning, true, {"SaveLogInfo(boom|at f()|NATIVE|WARN)"}},
        {engine::LogKind::Info, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::LogKindName(c.kind)) + (c.collectWaring ? " collecting" : ""));
        fake->calls.clear();
        LogService::SetCollectWaring(c.collectWaring);
        engine::Log::Write(c.kind, "boom", "at f()");
        EXPECT_EQ(fake->calls, c.expected);
    }
}

TEST_F(LogServiceTest, FilterGoesDirectlyInFrontOfTheMessage) {
    LogService::SetFilter("[game]");
    engine::Log::Error("boom");
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"SaveLogInfo([game]boom||NATIVE)"}));
}

TEST_F(LogServiceTest, AnErrorOnAWorkerThreadIsNotReported) {
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    // Steps a frame so that a report merely postponed to the main thread would show up too.
    player.Step();
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(LogServiceTest, WhatAReportLogsIsNotForwardedAgainAndAFailingReportGoesToStderr) {
    // Warnings have to be collected here, otherwise the nested warning would be dropped anyway and
    // the test would prove nothing about re-entry.
    LogService::SetCollectWaring(true);
    fake->onReport = [] {
        engine::Log::Warning("logged by the report");
        throw std::runtime_error("native side down");
    };
    testing::internal::CaptureStderr();
    engine::Log::Error("boom");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"SaveLogInfo(boom||NATIVE)"}));
    EXPECT_NE(err.find("native side down"), std::string::npos) << err;

    fake->onReport = nullptr;
    engine::Log::Error("next");
    EXPECT_EQ(fake->calls.back(), "SaveLogInfo(next||NATIVE)") << "the hook still works after a failure";
}

TEST_F(LogServiceTest, ASecondCrashReportRetargetsWithoutASecondHook) {
    LogService::CrashReport(&SdkClient::Instance());
    engine::Log::Error("once");
    EXPECT_EQ(fake->calls.size(), 1u);
}

} // namespace
