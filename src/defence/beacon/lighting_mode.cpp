/*
 * Stores the choice between automatic and manual beam aiming in the preferences and draws the
 * settings row that shows and flips it.
 */
#include "defence/beacon/lighting_mode.h"

#include "engine/gui/gui_layout.h"
#include "engine/storage/preferences.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <string>

namespace {
constexpr int AutoValue = 1;
constexpr int ManualValue = 0;
}  // namespace

bool LightingMode::Auto() {
    // The default is manual, so a device that has no stored choice yet starts with steering by
    // hand.
    return Preferences::GetInt(PreferenceKey, ManualValue) == AutoValue;
}

void LightingMode::SetAuto(bool on) {
    Preferences::SetInt(PreferenceKey, on ? AutoValue : ManualValue);
    Preferences::Save();
}

std::string_view LightingMode::ButtonText() {
    return Auto() ? "自动照明：开" : "自动照明：关";
}

std::string_view LightingMode::Note() {
    return Auto() ? "光束自己照最近的敌群。关掉后可以轻点地面放光点、按住聚光。"
                  : "夜里轻点地面放光点，按住聚光（耗灯油，被照到的敌人多吃伤害）；8 秒不碰自动接管。";
}

void LightingMode::DrawSettingButton(float height) {
    // One reading decides both the button's style and the value a click writes.
    const bool on = Auto();
    if (UiAnim::LayoutButton(ButtonText(), on ? UiSkin::ButtonGold : UiSkin::Button, {GuiLayout::Height(height)}))
        SetAuto(!on);
    GuiLayout::Label(UiSkin::Colored(Note(), UiSkin::TextSoft), UiSkin::RichSmall);
}
