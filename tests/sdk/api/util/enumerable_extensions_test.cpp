/*
 * Tests two sequence helpers: CustomSelect, which combines a source and a function into a sequence
 * evaluated while it is walked, and JoinToStr, which runs the text forms of the elements together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/errors.h"
#include "sdk/api/util/enumerable_extensions.h"

namespace {

using WySdk::Api::EnumerableExtensions;

TEST(EnumerableExtensions, CustomSelectIsLazyAndWalksTheSourceAfreshEachTime) {
    std::vector<int> source{1, 2, 3};
    int calls = 0;
    // The sequence refers to the vector by pointer, so the source has to stay alive for as long as
    // the sequence is walked.
    const auto doubled = EnumerableExtensions::CustomSelect(&source, [&calls](int v) {
        ++calls;
        return v * 2;
    });
    EXPECT_EQ(calls, 0);

    std::vector<int> first;
    for (auto it = doubled.begin(); it != doubled.end(); ++it) {
        first.push_back(*it);
        first.push_back(*it); // a second read reuses the selected value
    }
    EXPECT_EQ(first, (std::vector<int>{2, 2, 4, 4, 6, 6}));
    EXPECT_EQ(calls, 3);

    // 10 is added after the sequence was made and still comes out as 20, because a new walk sees
    // the source as it is then.
    source.push_back(10);
    std::vector<int> second;
    for (int v : doubled) {
        second.push_back(v);
    }
    EXPECT_EQ(second, (std::vector<int>{2, 4, 6, 20}));
}

TEST(EnumerableExtensions, CustomSelectOfAMissingSourceFailsOnlyWhenWalked) {
    const std::vector<int>* missing = nullptr;
    const auto sequence = EnumerableExtensions::CustomSelect(missing, [](int v) { return v; });
    // A try block is used because both the type and the text of the error are checked; building
    // the sequence from null above did not throw.
    try {
        (void)sequence.begin();
        FAIL() << "expected an argument error";
    } catch (const engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "source");
    }
}

TEST(EnumerableExtensions, JoinToStrConcatenatesTextFormsWithoutSeparator) {
    EXPECT_EQ(EnumerableExtensions::JoinToStr(std::vector<int>{1, -2, 30}), "1-230");
    EXPECT_EQ(EnumerableExtensions::JoinToStr(std::vector<int>{}), "");
    EXPECT_EQ(EnumerableExtensions::JoinToStr(std::vector<bool>{true, false}), "TrueFalse");
    // The texts 0.5 and 1E+20 stand side by side here, although the result looks like a single
    // number.
    EXPECT_EQ(EnumerableExtensions::JoinToStr(std::vector<double>{0.5, 1e20}), "0.51E+20");
    EXPECT_EQ(EnumerableExtensions::JoinToStr(std::vector<std::string>{"a", "", "b c"}), "ab c");
}

} // namespace
