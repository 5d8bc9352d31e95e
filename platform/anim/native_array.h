#pragma once
// Native arrays: fixed-length buffers of plain elements outside the object model, zero-filled
// when made, aligned to 16 bytes (or the element's alignment when larger) and freed by Dispose
// (or by the destructor of one that was not disposed). Using a disposed array, or one never made,
// throws engine::ObjectDisposedError naming "NativeArray"; Length stays readable. Move-only.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/errors.h"

namespace engine {

// Where a native array's memory comes from: persistent memory lives until it is disposed.
enum class Allocator { Persistent };

template <class T> class NativeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "native arrays hold plain elements");

public:
    static constexpr std::size_t kAlignment = std::max<std::size_t>(16, alignof(T));

    // Not made: IsCreated is false.
    NativeArray() = default;
    // length zero-filled elements; a negative length is an ArgumentError.
    NativeArray(int length, Allocator allocator);
    ~NativeArray() { Free(); }
    NativeArray(NativeArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), length_(std::exchange(other.length_, 0)) {}
    NativeArray& operator=(NativeArray&& other) noexcept {
        if (this != &other) {
            Free();
            data_ = std::exchange(other.data_, nullptr);
            length_ = std::exchange(other.length_, 0);
        }
        return *this;
    }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;

    // Made and not disposed.
    bool IsCreated() const { return data_ != nullptr; }
    // The element count it was made with, also after Dispose.
    int Length() const { return length_; }

    // One element; an index outside 0 to Length - 1 is an ArgumentError.
    T& operator[](int index) { return Data()[Checked(index)]; }
    const T& operator[](int index) const { return Data()[Checked(index)]; }
    // Every element, for loops that must not check each access.
    std::span<T> AsSpan() { return {Data(), static_cast<std::size_t>(length_)}; }
    std::span<const T> AsSpan() const { return {Data(), static_cast<std::size_t>(length_)}; }

    // Frees the memory; disposing again is an ObjectDisposedError.
    void Dispose() {
        Require();
        Free();
    }

private:
    T* Data() const {
        Require();
        return data_;
    }
    void Require() const {
        if (data_ == nullptr) {
            throw ObjectDisposedError("NativeArray");
        }
    }
    std::size_t Checked(int index) const {
        if (index < 0 || index >= length_) {
            throw ArgumentError("NativeArray: index " + std::to_string(index) + " is outside 0 to " +
                                std::to_string(length_ - 1));
        }
        return static_cast<std::size_t>(index);
    }
    void Free() {
        if (data_ != nullptr) {
            ::operator delete (static_cast<void*>(data_), std::align_val_t{kAlignment});
            data_ = nullptr;
        }
    }

    T* data_ = nullptr;
    int length_ = 0;
};

template <class T> NativeArray<T>::NativeArray(int length, Allocator) {
    if (length < 0) {
        throw ArgumentError("NativeArray: the length must not be negative");
    }
    // At least one element's room, so an empty array is still made.
    const std::size_t bytes = std::max<std::size_t>(static_cast<std::size_t>(length), 1) * sizeof(T);
    void* memory = ::operator new (bytes, std::align_val_t{kAlignment});
    std::memset(memory, 0, bytes);
    data_ = static_cast<T*>(memory);
    length_ = length;
}

} // namespace engine
