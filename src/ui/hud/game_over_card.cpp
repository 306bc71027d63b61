/*
 * Covers a finished run with a dimmed screen and a card whose button restarts the session through
 * a screen transition, and separately draws a plain warning panel. Draw does nothing without a
 * session or before the game is over, so it can be called on every pass.
 */
#include "ui/hud/game_over_card.h"

#include "engine/gui/gui.h"
#include "island/run/game_session.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/screen_transition.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

namespace {

constexpr float Dim = 0.65f;
constexpr float CardWidth = 440;
constexpr float CardHeight = 220;

}  // namespace

void GameOverCard::Draw(TooltipFrame& frame, GameSession* session) {
    if (session == nullptr || !session->IsGameOver()) return;
    // Tracks the whole screen, not just the card, because the dimming covers all of it.
    frame.Track(Rect(0, 0, frame.W, frame.H));
    UiSkin::DrawDim(Dim);
    const Rect card(frame.W / 2 - CardWidth / 2, frame.H / 2 - CardHeight / 2, CardWidth, CardHeight);
    UiSkin::Paper(card, UiSkin::Panel);
    UiSkin::ShadowLabel(Rect(card.x, card.y + 24, CardWidth, 50), "灯塔熄灭了", UiSkin::Big);
    Gui::Label(Rect(card.x, card.y + 84, CardWidth, 30), fmt::format("你守住了 {} 个夜晚", session->NightsSurvived()),
               UiSkin::Center);
    if (UiAnim::Button(Rect(card.x + 110, card.y + 136, 220, 52), "再来一局", UiSkin::ButtonGold)) {
        // The transition keeps the callback, so it holds a handle rather than a pointer; if the
        // session is gone when it runs, the restart is skipped.
        const Handle<GameSession> run(*session);
        ScreenTransition::Play(
            [run] {
                if (GameSession* s = run.Get()) s->Restart();
            },
            "重新点亮灯塔");
    }
}

void GameOverCard::DrawSceneWarning(TooltipFrame& frame) {
    const Rect panel(frame.W / 2 - 330, frame.H / 2 - 32, 660, 64);
    UiSkin::Paper(panel, UiSkin::Panel);
    Gui::Label(panel, UiSkin::Colored("<b>场景不完整：缺少必需的组件</b>", UiSkin::Coral), UiSkin::Center);
}
