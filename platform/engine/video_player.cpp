#include "platform/engine/video_player.h"

namespace engine {

std::function<void(const std::string& tag, float seconds)> VideoPlayer::LoadCostHook;

void VideoPlayer::ResetForTests() {
    LoadCostHook = nullptr;
}

} // namespace engine
