/*
 * Exercises a plain singleton made on demand: the first access constructs it, later ones return
 * the same object, and a process reset makes the next access construct a fresh one.
 */
#include <gtest/gtest.h>

#include "framework/singleton/singleton.h"
#include "platform/engine/process_state.h"

namespace singletontest {

class Counter : public MirelFramework::Singleton<Counter> {
public:
    static inline int constructed = 0;
    int value = 0;

private:
    // The constructor is private, so the base needs friendship to call it.
    friend class MirelFramework::Singleton<Counter>;
    Counter() { ++constructed; }
};

TEST(Singleton, MadeOnceOnFirstAccessAndAfreshAfterReset) {
    engine::ResetProcessState();
    Counter::constructed = 0;

    Counter::Instance()->value = 5;
    EXPECT_EQ(Counter::Instance()->value, 5);
    EXPECT_EQ(Counter::constructed, 1);

    engine::ResetProcessState();
    EXPECT_EQ(Counter::Instance()->value, 0);
    EXPECT_EQ(Counter::constructed, 2);
    engine::ResetProcessState();
}

} // namespace singletontest
