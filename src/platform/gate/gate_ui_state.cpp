#include "platform/gate/gate_ui_state.h"

#include <algorithm>

namespace {

// The HUDs' shared state is not yet part of the game; until it is, the flag lives here and the scale is
// the HUDs' own rule: portrait width / 530, landscape height / 1190, within 0.5..4.
constexpr float PortraitWidth = 530;
constexpr float LandscapeHeight = 1190;
constexpr float MinScale = 0.5f;
constexpr float MaxScale = 4;

bool blocking = false;

}  // namespace

void GateUiState::PublishBlocking(bool value) {
    blocking = value;
}

bool GateUiState::PublishedBlocking() {
    return blocking;
}

float GateUiState::UiScale(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    return std::clamp(w < h ? w / PortraitWidth : h / LandscapeHeight, MinScale, MaxScale);
}
