/*
 * Builds MonitorData values directly and compares the whole ToString line, so field order,
 * brackets and number formatting are pinned together.
 */
#include "framework/perf/mirel_monitor.h"

#include <gtest/gtest.h>

namespace {

using MirelFramework::MonitorData;

TEST(MonitorDataTest, ShowsGrowthInBytesKilobytesOrMegabytes) {
    struct Case {
        std::int64_t growth;
        const char* shown;
    };
    // Units step by 1000, not 1024, and drop the remainder. A unit starts only above its
    // threshold: 1000 stays 1000B, 1001 gives 1KB, and 1000999 is still 1000KB.
    const Case cases[] = {
        {-5, "0B"},        {0, "0B"},           {1000, "1000B"},  {1001, "1KB"},
        {999999, "999KB"}, {1000999, "1000KB"}, {1001000, "1MB"}, {25'600'000, "25MB"},
    };
    for (const Case& c : cases) {
        MonitorData data{"m", 0.5f, c.growth, 0};
        EXPECT_EQ(data.ToString(),
                  std::string("[Monitor][m] [Time][0.5] [GCAlloc][") + c.shown + "] [GCTimes][0]")
            << c.growth;
    }
}

TEST(MonitorDataTest, ShowsNameTimeAndCollections) {
    const MonitorData data{"load scene", 1.25f, 2048, 3};
    EXPECT_EQ(data.ToString(), "[Monitor][load scene] [Time][1.25] [GCAlloc][2KB] [GCTimes][3]");
}

} // namespace
