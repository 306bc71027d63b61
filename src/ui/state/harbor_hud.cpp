/*
 * Gates each answer on a live attached HUD, then reads the flags its screen wrote; Modal is the
 * shared test behind InputBlocked and IsPointerOverUI.
 */
#include "ui/state/harbor_hud.h"

#include "engine/core/component.h"
#include "engine/input/device_info.h"
#include "ui/state/codex_view.h"
#include "ui/state/start_gate.h"

bool HarborHUD::Present() {
    return instance.IsLive();
}

bool HarborHUD::Modal() {
    if (!Present() || !gameWired) return false;
    // tradeOpen is not part of this test: an open trade panel blocks world input only if
    // panelModal is set as well.
    return panelModal || CodexView::IsOpen() || StartGate::Blocking();
}

bool HarborHUD::TradeOpen() {
    return Present() && tradeOpen;
}

bool HarborHUD::InputBlocked() {
    return Modal();
}

bool HarborHUD::IsPointerOverUI(Vec2 screen) {
    if (!Present()) return false;
    if (Modal()) return true;
    return rects.Contains(screen, DeviceInfo::Current().screenHeight);
}

void HarborHUD::Attach(const Component& hud) {
    instance = &hud;
}

void HarborHUD::Reset() {
    instance.Reset();
    gameWired = false;
    panelModal = false;
    tradeOpen = false;
    rects.Clear();
}
