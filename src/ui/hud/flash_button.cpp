/*
 * Draws the beacon's flash button and the ring around its focused light, taking all charge values
 * from the tower on each call. Draw publishes the button's rectangle, paints it under a temporary
 * scale and fade, then restores the GUI state and handles the click. DrawLightControl only paints:
 * it converts the tower's screen position to HUD units and shows either the hold filling up or the
 * active focus.
 */
#include "ui/hud/flash_button.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/beacon/lighting_mode.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "meta/codex/codex_format.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

// The fade passes three thresholds in turn: drawn from 0.02, tracked by the frame above 0.5, able
// to flash above 0.6. A button at 0.55 is therefore tracked but does not fire yet.
constexpr float ShownFrom = 0.02f;
constexpr float TrackedFrom = 0.5f;
constexpr float ClickableFrom = 0.6f;
constexpr float PressedScale = 0.92f;
constexpr int ProgressDots = 32;
const Color ReadyCore = UiSkin::Hex(0xF2CF7A);
const Color ChargingCore = UiSkin::Hex(0xCFC8BA);
const Color ChargingInner = UiSkin::Hex(0xE4DFD3);
const Color ChargingDisc{0.93f, 0.92f, 0.9f, 1};
const Color FocusOn{1, 0.86f, 0.45f, 1};
const Color FocusGlow{1, 0.9f, 0.6f, 1};

Color Alpha(Color c, float a) {
    c.a = a;
    return c;
}

Rect Centered(Vec2 c, float d) {
    return Rect(c.x - d / 2, c.y - d / 2, d, d);
}

}  // namespace

void FlashButton::Draw(TooltipFrame& frame, CorvaneTower* beacon, float flashShow, float sheetTop) {
    if (beacon == nullptr || flashShow < ShownFrom) return;
    const bool portrait = frame.Portrait();
    const Rect r = portrait ? Rect(frame.W - 112, sheetTop - 122, 88, 88) : Rect(22, frame.H - 102, 78, 78);
    GameHUD::SetFlashButtonRect(Vec4(r.x, r.y, r.width, r.height));
    if (flashShow > TrackedFrom) frame.Track(r);

    // The clamp cuts off any overshoot of the easing, so the pop stays between 0.6 and 1 and the
    // button never grows past its rectangle.
    const float pop = 0.6f + 0.4f * std::clamp(UiAnim::OutBack(flashShow, 1.6f), 0.0f, 1.0f);
    const float scale = (UiAnim::Pressed(r) ? PressedScale : 1) * pop;
    // The scale and the faded alpha are GUI-wide state, so the old matrix and colour are kept here
    // and put back before the click; otherwise they would leak into whatever is drawn next.
    const Mat4 matrix = UiAnim::PushScale(scale, r.Center());
    const Color color = Gui::color;
    Gui::color.a *= flashShow;

    const bool ready = beacon->FlashReady();
    const float f = 0.5f + 0.5f * std::sin(4 * UiAnim::Now());
    if (ready) {
        const float o = 6 + 5 * f;
        UiSkin::DrawGlow(Rect(r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o),
                         Alpha(UiSkin::Accent, 0.18f + 0.15f * f));
    }
    // When the icon cannot be drawn, plain discs stand in; the charging ring below is drawn in
    // both cases.
    if (!UiSkin::DrawIcon(r, ready ? "ui_flash_ready" : "ui_flash_charging")) {
        UiSkin::DrawDisc(r, ready ? Color(1) : ChargingDisc);
        const float core = ready ? 30 + 4 * f : 22;
        UiSkin::DrawCircle(Centered(r.Center(), core), ready ? ReadyCore : ChargingCore);
        UiSkin::DrawCircle(Centered(r.Center(), core / 2), ready ? Color(1) : ChargingInner);
    }
    if (!ready)
        UiSkin::DrawRadialProgress(r.Center(), portrait ? 51.0f : 46.0f, beacon->FlashCharge(), UiSkin::Accent,
                                   Color(0, 0, 0, 0.35f), ProgressDots, 5);

    GuiStyle label = UiSkin::Center;
    label.fontSize = 12;
    const std::string text =
        ready ? (portrait ? "<b>爆闪</b>" : "<b>爆闪 F</b>") : "充能 " + CodexFormat::Percent(beacon->FlashCharge());
    UiSkin::ShadowLabel(Rect(r.x - 20, r.y + r.height + 2, r.width + 40, 18), text, label);
    if (r.Contains(Gui::MousePosition())) frame.hoverTip = "灯塔爆闪：推开、震晕并照亮周围一大圈敌人（不造成伤害）";

    Gui::color = color;
    Gui::matrix = matrix;
    // Click stands first in the condition, so it runs on every drawn pass, even while charging;
    // readiness and the fade only decide whether the flash follows.
    if (UiAnim::Click(r) && ready && flashShow > ClickableFrom) beacon->TryFlash();
}

void FlashButton::DrawLightControl(TooltipFrame&, const CorvaneTower* beacon, float scale) {
    if (beacon == nullptr || LightingMode::Auto()) return;
    const float focus = beacon->Focus();
    const float hold = beacon->HoldCharge();
    if (hold <= 0.05f && focus <= 0.01f) return;
    const Vec2 screen = beacon->FocusScreen();
    // The tower's y counts up from the bottom of the screen and the HUD's counts down from the
    // top. With a height of 1080, y of 300 and scale 1.5 it becomes (1080 - 300) / 1.5 = 520.
    const Vec2 c(screen.x / scale, (static_cast<float>(DeviceInfo::Current().screenHeight) - screen.y) / scale);
    // The ring tightens as the light focuses: 54 at no focus, 44 at half, 34 at full.
    const float radius = 54 - 20 * std::clamp(focus, 0.0f, 1.0f);
    const bool focused = focus > 0.01f;
    // Before the focus starts, the ring fills and brightens with the hold, so a hold of 0.4 gives
    // alpha 0.55; once focused it is full.
    UiSkin::DrawRadialProgress(c, radius, focused ? 1 : hold, Alpha(FocusOn, focused ? 0.85f : 0.35f + 0.5f * hold),
                               Color(1, 1, 1, 0.15f), ProgressDots, 6);
    if (!focused) return;
    UiSkin::DrawGlow(Centered(c, 2 * radius), Alpha(FocusGlow, 0.35f * focus));
    GuiStyle label = UiSkin::Center;
    label.fontSize = 14;
    const std::string text =
        fmt::format("<b>聚光 +{}</b>  灯油 -{}/秒", CodexFormat::Percent(beacon->focusDamageBonus * focus),
                    CodexFormat::Decimals(beacon->focusOilPerSecond * focus, 1));
    UiSkin::ShadowLabel(Rect(c.x - 90, c.y - radius - 30, 180, 22), UiSkin::Colored(text, UiSkin::Accent), label);
}
