/*
 * Checks that the encoder folds constant channels into a single sample, and that it throws
 * ArgumentError for sources it cannot represent instead of writing a clip.
 */
#include "platform/clipcodec/clip_encoder.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "tests/support/clipcodec/test_clips.h"

namespace {

using clipcodec::ClipSource;

TEST(ClipEncoder, StoresChannelsOfEqualSamplesOnce) {
    ClipSource keyed = nibtest::ThreeBoneClip();
    // Three equal keys must give byte for byte the clip that bone 2's constant translation gives
    // in the unchanged source.
    keyed.bones[2].translations = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(clipcodec::EncodeClip(keyed), clipcodec::EncodeClip(nibtest::ThreeBoneClip()));
}

TEST(ClipEncoder, RefusesSourcesItCannotWrite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::function<void(ClipSource&)> damages[] = {
        [](ClipSource& c) { c.bones[0].translations.pop_back(); },
        [](ClipSource& c) { c.bones[1].stretches.clear(); },
        [nan](ClipSource& c) { c.bones[0].translations[1][2] = nan; },
        [](ClipSource& c) {
            // A quaternion of length zero stands for no rotation and cannot be brought to unit
            // length.
            c.bones[2].rotations = {{0, 0, 0, 0}};
        },
        [](ClipSource& c) {
            c.uniformScales = {{1}, {1}, {1}};
        },                                                              // scales need clip type 4
        [](ClipSource& c) { c.clipType = 4; },                          // type 4 needs scales
        [](ClipSource& c) { c.clipType = 4, c.uniformScales = {{1}}; }, // one per bone
        [](ClipSource& c) {
            // A channel has either one sample or one per key, so two samples for three keys fit
            // neither.
            c.blendShapes = {{1, 2}};
        }, // 2 of 3 keys
        [](ClipSource& c) { c.sampleRate = 0; },
        [](ClipSource& c) { c.sampleCount = 0; },
        [](ClipSource& c) { c.bones.resize(32768, c.bones[2]); },
    };
    int i = 0;
    for (const auto& damage : damages) {
        // A fresh source for each case, so the exception comes from that damage alone.
        ClipSource source = nibtest::ThreeBoneClip();
        damage(source);
        EXPECT_THROW(clipcodec::EncodeClip(source), engine::ArgumentError) << "case " << i;
        ++i;
    }
}

} // namespace
