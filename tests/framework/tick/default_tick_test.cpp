#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pool/mirel_ref.h"
#include "framework/tick/default_tick.h"
#include "framework/tick/ticker.h"
#include "platform/engine/errors.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using MirelFramework::DefaultTick;
using MirelFramework::MirelRef;
using MirelFramework::Ticker;
using TickerPtr = std::shared_ptr<Ticker>;

class DefaultTickTest : public nibtest::PlayerTest {
protected:
    void SetUp() override { MirelRef::ClearAll(); }
    void TearDown() override { MirelRef::ClearAll(); }

    // A ticker bound to a callback that records name into calls.
    TickerPtr Bound(const std::string& name) {
        TickerPtr ticker = tick.Create();
        ticker->Bind([this, name](float) { calls.push_back(name); });
        return ticker;
    }
    // One tick pass; returns the names called in it.
    std::vector<std::string> Pass(float dt = 0.1f) {
        calls.clear();
        tick.Update(dt);
        return calls;
    }
    using Names = std::vector<std::string>;

    DefaultTick tick;
    std::vector<std::string> calls;
};

TEST_F(DefaultTickTest, TickerUnboundBeforeItsVisitIsSkippedSwappedOutAndReleased) {
    TickerPtr second;
    bool unbindSecond = false;
    TickerPtr first = tick.Create();
    first->Bind([&](float) {
        calls.push_back("first");
        if (unbindSecond) {
            second->UnBind(); // not visited yet in this pass
        }
    });
    second = Bound("second");
    TickerPtr third = Bound("third");
    EXPECT_EQ(Pass(), Names{}); // bound before the pass: called from the next one
    ASSERT_EQ(tick.Tickers(), (std::vector<TickerPtr>{first, second, third}));

    unbindSecond = true;
    EXPECT_EQ(Pass(), (Names{"first", "third"}));
    EXPECT_EQ(tick.Tickers(), (std::vector<TickerPtr>{first, third}));
    EXPECT_FALSE(second->IsEnabled());

    // Second is free again: the pool hands it out next.
    Ticker* released = second.get();
    second.reset();
    EXPECT_EQ(tick.Create().get(), released);
}

TEST_F(DefaultTickTest, TickerUnboundAfterItsVisitIsDroppedByTheNextPass) {
    TickerPtr self = tick.Create();
    int runs = 0;
    self->Bind([&](float) {
        ++runs;
        self->UnBind();
    });
    TickerPtr other = Bound("other");
    Pass();
    EXPECT_EQ(Pass(), Names{"other"});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tick.Tickers(), (std::vector<TickerPtr>{self, other})); // unbound after its visit: still listed
    EXPECT_EQ(Pass(), Names{"other"});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tick.Tickers(), std::vector<TickerPtr>{other});
}

TEST_F(DefaultTickTest, TickerBoundInsideACallbackRunsFromTheNextPass) {
    TickerPtr late;
    TickerPtr host = tick.Create();
    host->Bind([&](float) {
        calls.push_back("host");
        if (!late) {
            late = Bound("late");
        }
    });
    Pass();
    EXPECT_EQ(Pass(), Names{"host"});
    EXPECT_EQ(tick.Tickers().back(), late); // appended at the end of the pass that bound it
    EXPECT_EQ(Pass(), (Names{"host", "late"}));
}

TEST_F(DefaultTickTest, TickerBoundAfterTheFramesPassRunsInTheNextFrame) {
    TickerPtr early = Bound("early");
    EXPECT_EQ(Pass(), Names{});     // frame N: bound before the pass
    TickerPtr late = Bound("late"); // frame N, after its pass
    player.Step();
    EXPECT_EQ(Pass(), (Names{"early", "late"})); // frame N + 1: both
}

TEST_F(DefaultTickTest, PausedTickerStaysListedAndResumes) {
    TickerPtr ticker = Bound("t");
    Pass();
    ticker->SetIsPause(true);
    EXPECT_EQ(Pass(), Names{});
    EXPECT_EQ(tick.Tickers(), std::vector<TickerPtr>{ticker});
    calls.clear();
    ticker->OnTick(0.1f); // OnTick applies the same test as the pass
    EXPECT_TRUE(calls.empty());
    ticker->SetIsPause(false);
    EXPECT_EQ(Pass(), Names{"t"});
}

TEST_F(DefaultTickTest, ReleasedTickerComesBackClean) {
    TickerPtr ticker = Bound("t");
    Pass();
    ticker->SetIsPause(true);
    ticker->UnBind();
    Pass();
    Ticker* released = ticker.get();
    ticker.reset();
    TickerPtr again = tick.Create();
    ASSERT_EQ(again.get(), released);
    EXPECT_FALSE(again->IsPause());
    EXPECT_FALSE(again->IsEnabled());
    again->Bind([&](float) { calls.push_back("again"); });
    Pass();
    EXPECT_EQ(Pass(), Names{"again"});
}

TEST_F(DefaultTickTest, TickerBoundAndUnboundBeforeItsFirstPassIsDroppedUncalled) {
    TickerPtr ticker = Bound("t");
    ticker->UnBind();
    EXPECT_EQ(Pass(), Names{});
    EXPECT_EQ(tick.Tickers(), std::vector<TickerPtr>{ticker}); // appended disabled
    EXPECT_EQ(Pass(), Names{});
    EXPECT_TRUE(tick.Tickers().empty());
}

// Every way of binding a ticker again leaves it listed once, with the latest callback.
TEST_F(DefaultTickTest, BindingAgainListsATickerOnce) {
    struct Case {
        const char* name;
        bool passBefore;  // listed before the second Bind
        bool unbindFirst; // UnBind before the second Bind
        bool asserts;
    };
    const Case cases[] = {
        {"enabled and queued", false, false, true},
        {"enabled and listed", true, false, true},
        {"unbound while queued", false, true, false},
        {"unbound while listed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MirelRef::ClearAll();
        DefaultTick module;
        log.Clear();
        std::vector<std::string> seen;
        TickerPtr ticker = module.Create();
        ticker->Bind([&](float) { seen.push_back("old"); });
        if (c.passBefore) {
            module.Update(0.1f);
        }
        if (c.unbindFirst) {
            ticker->UnBind();
        }
        ticker->Bind([&](float) { seen.push_back("new"); });
        EXPECT_EQ(log.Count(engine::LogKind::Assert, "Ticker is already binded"), c.asserts ? 1u : 0u);
        module.Update(0.1f);
        seen.clear();
        module.Update(0.1f);
        EXPECT_EQ(module.Tickers(), std::vector<TickerPtr>{ticker});
        EXPECT_EQ(seen, std::vector<std::string>{"new"});
    }
}

TEST_F(DefaultTickTest, TickerCollectedThenBoundAgainInTheSamePassIsKept) {
    TickerPtr first = Bound("first");
    TickerPtr second = Bound("second");
    TickerPtr third = tick.Create();
    third->Bind([&](float) {
        calls.push_back("third");
        if (!second->IsEnabled()) {
            second->Bind([&](float) { calls.push_back("second again"); });
        }
    });
    Pass();
    second->UnBind();
    // The pass collects second, moves third into its slot, and third's callback binds second again.
    EXPECT_EQ(Pass(), (Names{"first", "third"}));
    EXPECT_EQ(tick.Tickers(), (std::vector<TickerPtr>{first, third, second}));
    EXPECT_NE(tick.Create(), second); // never put back into the pool
    EXPECT_EQ(Pass(), (Names{"first", "third", "second again"}));
}

TEST_F(DefaultTickTest, ThrowingCallbackLeavesThePassConsistent) {
    TickerPtr gone = Bound("gone");
    TickerPtr thrower = tick.Create();
    bool throwNow = true;
    TickerPtr boundInFailedPass;
    thrower->Bind([&](float) {
        calls.push_back("thrower");
        if (throwNow) {
            boundInFailedPass = Bound("new");
            throw std::runtime_error("tick failed");
        }
    });
    TickerPtr last = Bound("last");
    Pass();
    gone->UnBind();
    calls.clear();
    EXPECT_THROW(tick.Update(0.1f), std::runtime_error);
    EXPECT_EQ(calls, (Names{"last", "thrower"})); // last was moved into gone's slot
    EXPECT_NE(tick.Create(), gone);               // not released by the failed pass

    throwNow = false;
    EXPECT_EQ(Pass(), (Names{"last", "thrower"}));
    EXPECT_EQ(tick.Tickers(), (std::vector<TickerPtr>{last, thrower, boundInFailedPass}));
    EXPECT_FALSE(log.Contains("already exists")); // released exactly once
    Ticker* released = gone.get();
    gone.reset();
    EXPECT_EQ(tick.Create().get(), released);
    EXPECT_EQ(Pass(), (Names{"last", "thrower", "new"}));
}

TEST_F(DefaultTickTest, CallbackMayUnbindAndRebindItsOwnTickerWhileRunning) {
    TickerPtr ticker = tick.Create();
    // Captures enough to live on the heap, so using it after the rebind shows a freed callback.
    const std::string label(64, 'x');
    std::string seen;
    ticker->Bind([&, label](float) {
        ticker->UnBind();
        ticker->Bind([&](float) { seen += "second;"; });
        seen += label.substr(0, 1) + ";";
    });
    Pass();
    Pass();
    Pass();
    EXPECT_EQ(seen, "x;second;");
}

TEST_F(DefaultTickTest, BindingATickerWithoutALiveModuleThrows) {
    EXPECT_THROW(std::make_shared<Ticker>()->Bind([](float) {}), engine::InvalidOperationError);

    TickerPtr orphan;
    {
        DefaultTick gone;
        orphan = gone.Create();
    }
    EXPECT_THROW(orphan->Bind([](float) {}), engine::InvalidOperationError);
    EXPECT_FALSE(orphan->IsEnabled());
}

TEST_F(DefaultTickTest, PassHandsEveryCallbackTheFrameStep) {
    TickerPtr ticker = tick.Create();
    float got = 0;
    ticker->Bind([&](float dt) { got = dt; });
    tick.Update(0.5f);
    tick.Update(0.25f);
    EXPECT_FLOAT_EQ(got, 0.25f);
    EXPECT_EQ(tick.ModuleName(), "MirelTick");
}

} // namespace
