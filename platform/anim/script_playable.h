#pragma once
// Script playables: a playable whose work is a PlayableBehaviour of game code. The graph owns the
// behaviour (shared with whoever made it) until the playable is destroyed.

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/anim/playable.h"
#include "platform/anim/playable_behaviour.h"
#include "platform/anim/playable_graph.h"

namespace engine {

namespace detail {
// Adds a script playable over behaviour with inputCount empty inputs, then runs its
// OnPlayableCreate. Throws ArgumentError for a null behaviour or a negative count.
Playable CreateScriptPlayable(PlayableGraph graph, std::shared_ptr<PlayableBehaviour> behaviour,
                              int inputCount);
// Throws InvalidOperationError: a valid playable that is not a script playable over the type.
[[noreturn]] void ThrowNotBehaviourOf(const std::type_info& type);
} // namespace detail

template <class T> class ScriptPlayable : public Playable {
    static_assert(std::is_base_of_v<PlayableBehaviour, T>, "a script playable runs a PlayableBehaviour");

public:
    ScriptPlayable() = default;
    // The playable as a script playable over a T: a null or invalid playable gives the null one,
    // a valid playable of another kind throws InvalidOperationError.
    explicit ScriptPlayable(Playable playable) : Playable(playable) {
        if (playable.IsValid() && playable.GetBehaviour<T>() == nullptr) {
            detail::ThrowNotBehaviourOf(typeid(T));
        }
    }

    // A playable over a new default-made T.
    static ScriptPlayable Create(PlayableGraph graph, int inputCount = 0) {
        return Create(graph, std::make_shared<T>(), inputCount);
    }
    // A playable over behaviour, set up by the caller before OnPlayableCreate runs.
    static ScriptPlayable Create(PlayableGraph graph, std::shared_ptr<T> behaviour, int inputCount = 0) {
        return ScriptPlayable(detail::CreateScriptPlayable(graph, std::move(behaviour), inputCount),
                              Trusted{});
    }

    // The behaviour (null for the null playable).
    T* GetBehaviour() const { return Playable::GetBehaviour<T>(); }

private:
    struct Trusted {};
    ScriptPlayable(Playable playable, Trusted) : Playable(playable) {}
};

} // namespace engine
