#pragma once
// A pooled list of 4-vectors that scripts fill and hand to native code.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/pool/iref.h"

namespace NibGame {

class Vector4List : public MirelFramework::IRef, public std::enable_shared_from_this<Vector4List> {
public:
    // One from the reference pool (a new one when the pool is empty).
    static std::shared_ptr<Vector4List> Create();

    void Add(const glm::vec4& vec) { data_.push_back(vec); }
    int Count() const { return static_cast<int>(data_.size()); }
    // The list itself.
    std::vector<glm::vec4>& Data() { return data_; }
    // Returns the list to the pool; it must not be used afterwards.
    void Dispose();
    // Empties the list and keeps its capacity.
    void OnRelease() override { data_.clear(); }

private:
    std::vector<glm::vec4> data_;
};

} // namespace NibGame
