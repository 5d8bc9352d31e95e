#pragma once
// Animation outputs: what pulls on a playable graph and where its animation goes. Each output
// names a source playable (evaluated with everything below it), a target animator and user data,
// which the playables it reaches receive in ProcessFrame as player data. Outputs live as long as
// their graph; the handle is valid while the graph is, and every operation of a handle that is
// not valid throws engine::InvalidOperationError, except IsValid.

#include <cstdint>
#include <string>

#include "platform/anim/playable.h"
#include "platform/anim/playable_graph.h"

namespace engine {

class Animator;
class Object;

class AnimationPlayableOutput {
public:
    // Not an output.
    AnimationPlayableOutput() = default;
    // A new output of graph without a source; target may be null.
    static AnimationPlayableOutput Create(PlayableGraph graph, std::string name, Animator* target);

    bool IsValid() const;
    const std::string& GetName() const;

    // Null once the animator is destroyed.
    Animator* GetTarget() const;
    void SetTarget(Animator* target);

    // The null playable when there is none (or it was destroyed). Setting a playable of another
    // graph is an ArgumentError.
    Playable GetSourcePlayable() const;
    void SetSourcePlayable(Playable source);

    // An engine object (held by shared_ptr) or null; null once the object is destroyed.
    Object* GetUserData() const;
    void SetUserData(Object* userData);

    friend bool operator==(const AnimationPlayableOutput&, const AnimationPlayableOutput&) = default;

private:
    friend struct detail::GraphAccess;

    std::uint32_t graphSlot_ = 0;
    std::uint32_t graphGeneration_ = 0;
    std::uint32_t index_ = 0;
};

} // namespace engine
