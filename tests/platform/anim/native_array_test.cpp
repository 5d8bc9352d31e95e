/*
 * Checks the array's memory guarantees, zero filling and 16-byte alignment, and its lifetime
 * rules. An array owns its storage until it is moved from or disposed, and using it after that
 * raises an error.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/anim/native_array.h"
#include "platform/engine/errors.h"

namespace {

using engine::Allocator;
using engine::NativeArray;

// Twelve floats take 48 bytes, a multiple of 16, so elements laid end to end stay aligned without
// padding.
struct alignas(16) Pose {
    float values[12];
};

TEST(NativeArray, IsZeroFilledAnd16ByteAligned) {
    // Covers the empty array, which still counts as created, and lengths such as 3 floats, whose
    // 12 bytes are not a multiple of 16.
    for (int length : {0, 1, 3, 100}) {
        NativeArray<float> floats(length, Allocator::Persistent);
        NativeArray<Pose> poses(length, Allocator::Persistent);
        EXPECT_TRUE(floats.IsCreated());
        EXPECT_EQ(floats.Length(), length);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(floats.AsSpan().data()) % 16, 0u) << length;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(poses.AsSpan().data()) % 16, 0u) << length;
        for (float f : floats.AsSpan()) {
            EXPECT_EQ(f, 0.0f);
        }
        for (const Pose& p : poses.AsSpan()) {
            for (float f : p.values) {
                EXPECT_EQ(f, 0.0f);
            }
        }
    }
}

TEST(NativeArray, RefusesUseAfterDisposeAndIndicesOutOfRange) {
    NativeArray<float> array(4, Allocator::Persistent);
    array[3] = 2.5f;
    EXPECT_EQ(array.AsSpan()[3], 2.5f);
    EXPECT_THROW(array[4], engine::ArgumentError);
    EXPECT_THROW(array[-1], engine::ArgumentError);
    EXPECT_THROW(NativeArray<float>(-1, Allocator::Persistent), engine::ArgumentError);

    // Moving passes the storage on: the source no longer counts as created, and the value written
    // before is read through the new owner.
    NativeArray<float> moved = std::move(array);
    EXPECT_FALSE(array.IsCreated());
    EXPECT_EQ(moved[3], 2.5f);

    moved.Dispose();
    EXPECT_FALSE(moved.IsCreated());
    EXPECT_EQ(moved.Length(), 4) << "the length stays readable";
    // Written as try and catch because the test also reads the object name from the error.
    try {
        moved[0] = 1.0f;
        ADD_FAILURE() << "no error after Dispose";
    } catch (const engine::ObjectDisposedError& e) {
        EXPECT_EQ(e.ObjectName(), "NativeArray");
    }
    EXPECT_THROW(moved.AsSpan(), engine::ObjectDisposedError);
    EXPECT_THROW(moved.Dispose(), engine::ObjectDisposedError);
    // A default-made array has no storage and is refused in the same way as a disposed one.
    EXPECT_THROW(NativeArray<float>().AsSpan(), engine::ObjectDisposedError);
}

} // namespace
