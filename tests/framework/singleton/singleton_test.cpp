#include <gtest/gtest.h>

#include "framework/singleton/singleton.h"
#include "framework/singleton/singleton_resets.h"

namespace singletontest {

class Counter : public MirelFramework::Singleton<Counter> {
public:
    static inline int constructed = 0;
    int value = 0;

private:
    friend class MirelFramework::Singleton<Counter>;
    Counter() { ++constructed; }
};

TEST(Singleton, MadeOnceOnFirstAccessAndAfreshAfterReset) {
    MirelFramework::SingletonResets::ResetAllForTests();
    Counter::constructed = 0;

    Counter::Instance()->value = 5;
    EXPECT_EQ(Counter::Instance()->value, 5);
    EXPECT_EQ(Counter::constructed, 1);

    MirelFramework::SingletonResets::ResetAllForTests();
    EXPECT_EQ(Counter::Instance()->value, 0);
    EXPECT_EQ(Counter::constructed, 2);
    Counter::ResetForTests();
}

} // namespace singletontest
