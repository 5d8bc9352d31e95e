#pragma once
// NibGame::TutorialGroup: a component marking a group of tutorial elements; the tutorial manager
// hands it to the scripts when it is attached or detached.

#include "platform/engine/component.h"

namespace NibGame {

class TutorialGroup : public engine::Component {};

} // namespace NibGame
