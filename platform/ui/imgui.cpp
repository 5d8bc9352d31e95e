/*
 * Records labels for the current player step. Nothing clears the list when a frame ends: the first
 * label of a new step empties it, and until then readers get an empty list instead of the old
 * labels.
 */
#include "platform/ui/imgui.h"

#include <cstdint>

#include "platform/engine/player.h"
#include "platform/engine/process_state.h"

namespace engine::ui {
namespace {

struct Recording {
    std::int64_t frame = -1; // the player's frame serial the labels belong to
    std::vector<GUILabel> labels;
};

Recording& Rec() {
    static Recording recording;
    return recording;
}

std::int64_t CurrentFrame() {
    return Player::Get().Timing().step;
}

} // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    auto& rec = Rec();
    const std::int64_t frame = CurrentFrame();
    if (rec.frame != frame) {
        rec.labels.clear();
        rec.frame = frame;
    }
    rec.labels.push_back(GUILabel{position, std::string(text), style});
}

const std::vector<GUILabel>& GUI::Labels() {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<GUILabel> none;
    const auto& rec = Rec();
    return rec.frame == CurrentFrame() ? rec.labels : none;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Rec() = Recording{}; })

} // namespace engine::ui
