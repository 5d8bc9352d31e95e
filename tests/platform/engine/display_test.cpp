/*
 * Checks that the display reports the screen's size until a resolution is set, and does so again
 * after ResetProcessState.
 */
#include "platform/engine/display.h"

#include <gtest/gtest.h>

#include "platform/engine/process_state.h"
#include "platform/engine/screen.h"

namespace {

TEST(DisplayTest, FollowsTheScreenUntilSet) {
    engine::Screen::SetSize(720, 1280);
    EXPECT_EQ(engine::Display::CurrentResolution(), (engine::Resolution{720, 1280, 60}));
    engine::Display::SetCurrentResolution({1880, 3340, 120});
    // The screen changes while the set resolution stands, so its new width of 1080 shows only
    // after the reset.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(engine::Display::CurrentResolution(), (engine::Resolution{1880, 3340, 120}));
    engine::ResetProcessState();
    EXPECT_EQ(engine::Display::CurrentResolution().width, 1080);
}

} // namespace
