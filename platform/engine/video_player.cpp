/*
 * Holds the load-cost hook's storage and registers a State-stage reset that empties it again.
 */
#include "platform/engine/video_player.h"

#include "platform/engine/process_state.h"

namespace engine {

std::function<void(const std::string& tag, float seconds)> VideoPlayer::LoadCostHook;

NIB_PROCESS_RESET(engine::ResetStage::State, [] { VideoPlayer::LoadCostHook = nullptr; })

} // namespace engine
