/*
 * Casts each index below QualityTierCount to a tier, so the tiers' values must run from zero
 * without gaps.
 */
#include "ui/hud/quality_buttons.h"

#include "engine/gui/gui_layout.h"
#include "presentation/quality/graphics_quality.h"
#include "presentation/quality/quality_tier.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <string>

void QualityButtons::Draw(float height) {
    GuiLayout::BeginHorizontal();
    for (int i = 0; i < QualityTierCount; ++i) {
        const auto tier = static_cast<QualityTier>(i);
        const bool current = tier == GraphicsQuality::Current();
        const std::string name(GraphicsQuality::Name(tier));
        // The button comes first in the condition so that the current tier's is laid out too; a
        // click on that one changes nothing.
        if (UiAnim::LayoutButton(name, current ? UiSkin::ButtonGold : UiSkin::Button, {GuiLayout::Height(height)}) &&
            !current)
            GraphicsQuality::Set(tier);
    }
    GuiLayout::EndHorizontal();
}
