/*
 * Tests the log front end and the stopwatch that writes through it, by reading back the lines a
 * capture sink has collected. Formatting, level filtering and the noop switch are each seen only
 * through those lines. Stopwatch times come from a manual clock, which makes the milliseconds
 * exact.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::LogKind;
using MirelFramework::MirelStopwatch;

class FLogTest : public ::testing::Test {
protected:
    // Both switches are static and outlive the fixture. Without this reset, a test that stops
    // halfway would leave later ones filtered or without step lines.
    void TearDown() override {
        FLog::Level = FLog::LogLevel::Debug;
        MirelStopwatch::UseNoop = false;
    }
    // Each test gets a new fixture and so a new sink, which is why Entries() can be indexed from
    // zero.
    engine::CaptureSink log;
};

TEST_F(FLogTest, LevelGatesTheEntryPoints) {
    struct Case {
        FLog::LogLevel level;
        std::size_t expected; // lines written by D, I, W, E in turn
    };
    // From Debug to Error the count falls by one per level. None filters nothing, so it does not
    // silence the log. Only the number of lines is checked, not which calls wrote them.
    const Case cases[] = {{FLog::LogLevel::Debug, 4},
                          {FLog::LogLevel::None, 4},
                          {FLog::LogLevel::Info, 3},
                          {FLog::LogLevel::Warn, 2},
                          {FLog::LogLevel::Error, 1}};
    for (const auto& c : cases) {
        log.Clear();
        FLog::Level = c.level;
        FLog::D("d");
        FLog::I("i");
        FLog::W("w");
        FLog::E("e");
        EXPECT_EQ(log.Entries().size(), c.expected) << static_cast<int>(c.level);
    }
}

TEST_F(FLogTest, LinesCarryPrefixTrailerAndKind) {
    FLog::D("value {0}", 42);
    FLog::I("flag {0}", true);
    FLog::W("The item {0} already exists.", "sword");
    // Error lines are written bare, without the prefix and trailer that the other three kinds
    // carry.
    FLog::E("value {0}", 42);
    // With no arguments the text is not taken as a format, so "{raw}" is neither filled nor
    // refused.
    FLog::E("{raw} braces");
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].text, "[d] value 42 \n\n");
    EXPECT_EQ(entries[0].kind, LogKind::Info);
    EXPECT_EQ(entries[1].text, "[i] flag True \n\n");
    EXPECT_EQ(entries[2].text, "[w] The item sword already exists. \n\n");
    EXPECT_EQ(entries[2].kind, LogKind::Warning);
    EXPECT_EQ(entries[3].text, "value 42");
    EXPECT_EQ(entries[3].kind, LogKind::Error);
    EXPECT_EQ(entries[4].text, "{raw} braces");
}

TEST_F(FLogTest, FormatsOnceSoBracesInArgumentsStay) {
    // The argument holds placeholders of its own; a second formatting pass over the finished line
    // would try to fill them.
    FLog::I("got {0}", std::string("{0} {1}"));
    EXPECT_EQ(log.Entries().at(0).text, "[i] got {0} {1} \n\n");
}

TEST_F(FLogTest, MismatchedFormatWritesRawTextAndArgumentsInsteadOfThrowing) {
    // One argument for two placeholders. The line keeps both the raw format and the 7, and the bad
    // log call does not break its caller.
    EXPECT_NO_THROW(FLog::W("needs two {0} {1}", 7));
    const std::string text = log.Entries().at(0).text;
    EXPECT_NE(text.find("needs two {0} {1}"), std::string::npos);
    EXPECT_NE(text.find("unformatted"), std::string::npos);
    EXPECT_NE(text.find("7"), std::string::npos);
}

TEST_F(FLogTest, StopwatchStepsMeasureFromThePreviousStep) {
    nibtest::ManualClock clock;
    auto sw = MirelStopwatch::Get("Boot");
    sw->Start();
    // The second step reads 30ms, not 40ms, because the first one moved the starting point. After
    // Restart the third reads the 5 ms that have passed since.
    clock.Advance(0.010);
    sw->Step([] { return "first"; });
    clock.Advance(0.030);
    sw->Step([] { return "second"; });
    sw->Restart();
    clock.Advance(0.005);
    sw->Step([] { return "third"; });
    // This one is never started, so its step reports 0ms although the clock has moved 45 ms by
    // now.
    MirelStopwatch never("Idle");
    never.Step([] { return "idle"; });

    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, "[i] [Stopwatch] [Boot] [first] take 10ms \n\n");
    EXPECT_EQ(entries[1].text, "[i] [Stopwatch] [Boot] [second] take 30ms \n\n");
    EXPECT_EQ(entries[2].text, "[i] [Stopwatch] [Boot] [third] take 5ms \n\n");
    EXPECT_EQ(entries[3].text, "[i] [Stopwatch] [Idle] [idle] take 0ms \n\n");
}

TEST_F(FLogTest, NoopStopwatchIsSharedAndNeverBuildsItsText) {
    MirelStopwatch::UseNoop = true;
    auto a = MirelStopwatch::Get("x");
    auto b = MirelStopwatch::Get("x");
    EXPECT_EQ(a, b);
    bool called = false;
    // The flag shows whether the callback ran. While the switch is on it must not, so a costly
    // step text costs nothing.
    a->Start().Step([&called] {
        called = true;
        return std::string("never");
    });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Entries().empty());
    MirelStopwatch::UseNoop = false;
    EXPECT_NE(MirelStopwatch::Get("x"), a) << "later Get calls follow the switch";
}

} // namespace
