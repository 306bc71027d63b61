/*
 * Lays out two switches side by side that read and flip the enabled state of Music and Sfx
 * directly, so nothing is kept here.
 */
#include "ui/hud/sound_buttons.h"

#include "engine/gui/gui_layout.h"
#include "presentation/audio/music.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float Gap = 8;

}  // namespace

void SoundButtons::Draw(float height) {
    GuiLayout::BeginHorizontal();
    // Read once, so that the label, the style and the value set on a click all come from the same
    // state.
    const bool music = Music::Enabled();
    if (UiAnim::LayoutButton(music ? "音乐：开" : "音乐：关", music ? UiSkin::ButtonGold : UiSkin::Button,
                             {GuiLayout::Height(height)}))
        Music::SetEnabled(!music);
    GuiLayout::Space(Gap);
    const bool sound = Sfx::Enabled();
    if (UiAnim::LayoutButton(sound ? "音效：开" : "音效：关", sound ? UiSkin::ButtonGold : UiSkin::Button,
                             {GuiLayout::Height(height)}))
        Sfx::SetEnabled(!sound);
    GuiLayout::EndHorizontal();
}
