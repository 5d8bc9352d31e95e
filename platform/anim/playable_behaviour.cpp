/*
 * Gives every callback an empty default body, so a derived behaviour overrides only some of them
 * and the graph can call each one without checking.
 */
#include "platform/anim/playable_behaviour.h"

#include "platform/anim/playable.h"

namespace engine {

void PlayableBehaviour::OnPlayableCreate(Playable) {}
void PlayableBehaviour::OnPlayableDestroy(Playable) {}
void PlayableBehaviour::OnGraphStart(Playable) {}
void PlayableBehaviour::OnGraphStop(Playable) {}
void PlayableBehaviour::OnBehaviourPlay(Playable) {}
void PlayableBehaviour::OnBehaviourPause(Playable) {}
void PlayableBehaviour::PrepareFrame(Playable, float) {}
void PlayableBehaviour::ProcessFrame(Playable, Object*) {}

} // namespace engine
