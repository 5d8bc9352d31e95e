/*
 * Drives the static Debuger switch and break handler, reading the output back through the
 * fixture's log. Log calls depend on SetEnable, while Break does not.
 */
#include "sdk/api/debug/debuger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/engine/stepped_player.h"

namespace {

using WySdk::Api::Debuger;
using WySdk::Api::LogColor;

class DebugerTest : public nibtest::PlayerTest {};

TEST_F(DebugerTest, WritesOnlyWhileEnabled) {
    Debuger::LogError("quiet");
    Debuger::Log("quiet");
    Debuger::LogException(std::runtime_error("quiet"));
    // This must run before SetEnable(true), since it relies on the logger starting disabled.
    EXPECT_TRUE(log.Entries().empty());

    Debuger::SetEnable(true);
    Debuger::LogError("loud");
    Debuger::LogWarning("warned");
    Debuger::LogException(std::runtime_error("thrown"));
    Debuger::Log("painted", LogColor::green);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "loud"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "warned"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "thrown"));
    // The colour becomes markup around the message, so green turns "painted" into
    // "<color=green>painted</color>" at Info level.
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "<color=green>painted</color>"));
}

TEST_F(DebugerTest, BreakReachesItsHandlerEvenWhenDisabled) {
    int breaks = 0;
    Debuger::SetBreakHandler([&] { ++breaks; });
    // SetEnable is not called here, so the handler runs with logging still in its initial state.
    Debuger::Break();
    EXPECT_EQ(breaks, 1);
}

} // namespace
