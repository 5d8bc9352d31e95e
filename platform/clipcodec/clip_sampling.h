#pragma once
// The four sampling entry points of the clip codec, callable from C.
//
// Each takes blocks that passed clipcodec::ValidateBlock (block_validation.h) with the track
// counts the caller relies on; they read nothing outside those blocks and write exactly one
// output element per track, in track order. None returns a value.
//
// Pose output elements are 48 bytes: rotation (x, y, z, w), translation (x, y, z, w),
// stretch (x, y, z) and uniform scale. They are read and written by copy, so any type of that
// layout may be passed.
//
// time is clamped to the block's [0, duration] (NaN reads as 0). mode: 0 Interpolate (nlerp for
// rotations, linear for the rest), 1 Floor, 2 Ceil, 3 Nearest key; other values interpolate.
// First stores sample x blendFactor; Add adds sample x blendFactor, component by component,
// without flipping a rotation towards the accumulated one, so (after - before) / blendFactor
// is the sample again. Without scale tracks the uniform scale is 1. Translation w is written
// as 0 by First and left as it is by Add (its sample is 0).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void samplePoseBlendedFirst(const void* transformTracks, const void* scaleTracks, void* output,
                            float blendFactor, float time, uint8_t mode);
void samplePoseBlendedAdd(const void* transformTracks, const void* scaleTracks, void* output,
                          float blendFactor, float time, uint8_t mode);
void sampleFloatsBlendedFirst(const void* floatTracks, float* output, float blendFactor, float time,
                              uint8_t mode);
void sampleFloatsBlendedAdd(const void* floatTracks, float* output, float blendFactor, float time,
                            uint8_t mode);

#ifdef __cplusplus
}
#endif
