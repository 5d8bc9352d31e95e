/*
 * Copies a text asset's bytes into aligned memory, validates the copy once and answers everything
 * else from it. data_ doubles as the validity flag: a failed check and Dispose clear it together
 * with size_, and the getters, setters and sampling methods test it first. Header values are
 * decoded from the bytes at each call, so what a setter writes is seen by the next getter.
 * Sampling goes on to AclBridge::Decompression, which finds the blocks through the same header and
 * checks the output length.
 */
#include "animation/acl/acl_animation_clip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "animation/acl/clip_header.h"
#include "animation/acl/clip_validation.h"
#include "animation/acl/decompression.h"
#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "platform/engine/resources.h"

namespace {

// Shared by the allocation and AlignedDelete: memory from an aligned new must be freed by the
// delete form with the same alignment.
constexpr std::align_val_t kAlignment{16};

int NextHashCode() {
    // Relaxed order is enough: only the number has to be unique, and no other data is published
    // through it.
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// The default deleter of unique_ptr would use the plain delete[], which does not match the aligned
// operator new[] in the constructor.
void ACLAnimationClip::AlignedDelete::operator()(std::uint8_t* p) const {
    ::operator delete[](p, kAlignment);
}

ACLAnimationClip::ACLAnimationClip() : hashCode_(NextHashCode()) {}

ACLAnimationClip::ACLAnimationClip(const engine::TextAsset& asset)
    : name_(asset.name()), hashCode_(NextHashCode()) {
    const std::string& bytes = asset.bytes();
    // Checked on the aligned copy: block alignment is part of the check.
    data_.reset(
        static_cast<std::uint8_t*>(::operator new[](std::max<std::size_t>(bytes.size(), 1), kAlignment)));
    // The true length, although at least one byte is allocated: an empty asset gives size 0 with a
    // non-null pointer, and ValidateClip then refuses it as too short.
    size_ = bytes.size();
    std::memcpy(data_.get(), bytes.data(), bytes.size());
    if (std::string why = AclBridge::ValidateClip({data_.get(), size_}); !why.empty()) {
        FLog::E("animationClip {0} is not a valid compressed clip: {1}", name_, why);
        // A bad clip does not throw here. The object stays usable as an invalid clip and keeps its
        // name for RequireValid's message.
        data_.reset();
        size_ = 0;
    }
}

ACLAnimationClip::~ACLAnimationClip() {
    Dispose();
}

std::uint16_t ACLAnimationClip::wrapMode() const {
    return IsValid() ? AclBridge::ClipHeader::Read(compressedClipDataAligned16()).wrapMode : 0;
}

void ACLAnimationClip::SetWrapMode(std::uint16_t mode) {
    if (IsValid()) {
        // Low byte first, as ClipHeader::Read expects: mode 0x0102 is stored as 02 01.
        data_[AclBridge::ClipHeader::kWrapModeOffset] = static_cast<std::uint8_t>(mode);
        data_[AclBridge::ClipHeader::kWrapModeOffset + 1] = static_cast<std::uint8_t>(mode >> 8);
    }
}

bool ACLAnimationClip::isLooping() const {
    return IsValid() && AclBridge::ClipHeader::Read(compressedClipDataAligned16()).isLooping != 0;
}

void ACLAnimationClip::SetIsLooping(bool looping) {
    if (IsValid()) {
        data_[AclBridge::ClipHeader::kIsLoopingOffset] = looping ? 1 : 0;
    }
}

float ACLAnimationClip::duration() const {
    return IsValid() ? AclBridge::ClipHeader::Read(compressedClipDataAligned16()).duration : 0.0f;
}

int ACLAnimationClip::boneCount() const {
    return IsValid() ? AclBridge::ClipHeader::Read(compressedClipDataAligned16()).boneCount : 0;
}

int ACLAnimationClip::blendShapeCount() const {
    return IsValid() ? AclBridge::ClipHeader::Read(compressedClipDataAligned16()).blendShapeCount : 0;
}

// Without this test the empty span would reach ClipHeader::Read and fail there as a short header,
// in an error that does not name the clip.
void ACLAnimationClip::RequireValid() const {
    if (!IsValid()) {
        throw engine::InvalidOperationError("animationClip " + name_ + " is not valid and cannot be sampled");
    }
}

void ACLAnimationClip::SamplePose(std::span<TransformQvvs> localTransforms, float time, float blendWeight,
                                  bool overwrite, AclBridge::KeyframeInterpolationMode mode) {
    RequireValid();
    // AsQvvs only reinterprets the caller's array, so the results land in it directly. To blend
    // clips, overwrite with the first and add the others: scale 1 at weight 0.75, then scale 1 at
    // 0.25, sums to 1.
    if (overwrite) {
        AclBridge::Decompression::SamplePoseBlendedFirst(compressedClipDataAligned16(),
                                                         AsQvvs(localTransforms), blendWeight, time, mode);
    } else {
        AclBridge::Decompression::SamplePoseBlendedAdd(compressedClipDataAligned16(), AsQvvs(localTransforms),
                                                       blendWeight, time, mode);
    }
}

void ACLAnimationClip::SampleBlendShapes(std::span<float> outputBuffer, float time, float blendWeight,
                                         bool overwrite, AclBridge::KeyframeInterpolationMode mode) {
    RequireValid();
    // Has to be settled here, because the decompression calls throw for a clip without blend
    // shapes.
    if (blendShapeCount() == 0) {
        if (overwrite) {
            std::fill(outputBuffer.begin(), outputBuffer.end(), 0.0f);
        }
        return;
    }
    if (overwrite) {
        AclBridge::Decompression::SampleBlendShapesBlendedFirst(compressedClipDataAligned16(), outputBuffer,
                                                                blendWeight, time, mode);
    } else {
        AclBridge::Decompression::SampleBlendShapesBlenddAdd(compressedClipDataAligned16(), outputBuffer,
                                                             blendWeight, time, mode);
    }
}

void ACLAnimationClip::Dispose() {
    // Also keeps empty and rejected clips from logging a disposal when they are destroyed.
    if (!IsValid()) {
        return;
    }
    FLog::D("animationClip {0} {1} disposed", name_, hashCode_);
    data_.reset();
    size_ = 0;
}
