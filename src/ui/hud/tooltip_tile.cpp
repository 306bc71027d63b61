/*
 * Describes the hovered tile or the building on it in a tip beside the mouse. Draw first rules out
 * the cases where another tip or widget has precedence, then takes its text from BuildingText or
 * GroundText and hands it to Tooltip::DrawAt. The callbacks in Links may be empty, and each is
 * tested before use. Draw has to run after the widgets of the pass, because it gives way to a
 * hoverTip they have set.
 */
#include "ui/hud/tooltip_tile.h"

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/buildings/building_worker.h"
#include "island/run/health.h"
#include "island/run/resource_info.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "meta/codex/codex_format.h"
#include "ui/hud/tooltip.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/game_hud.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// Rounds up so that a remainder never reads as zero: 0.2 seconds shows 1, and 12.3 durability
// shows 13.
int Up(float v) {
    return static_cast<int>(std::ceil(v));
}

std::string ClickHint() {
    return UiSkin::Colored("点击查看 / 升级", UiSkin::TextSoft);
}

}  // namespace

std::string TooltipTile::GroundText(const Ground& g, const Links& links) {
    const std::string light =
        g.lit ? UiSkin::Colored("灯光覆盖", UiSkin::Accent) : UiSkin::Colored("黑暗中", UiSkin::TextSoft);
    std::string base = "<b>" + std::string(GameHUD::TerrainName(g.terrain)) + "</b>  " + light;
    // The centre tile becomes the beacon's text only from level 1; at level 0 it is described as
    // ordinary ground.
    if (g.coord == HexCoord::Zero && links.beaconLevel > 0)
        return "<b>灯塔</b> " + UiSkin::Colored(fmt::format("Lv{}", links.beaconLevel), UiSkin::Accent) + "\n" +
               ClickHint();
    // Forest and rock return before the buildable test, so their tips never carry the building
    // hint.
    if (g.terrain == TerrainType::Forest) return base + "\n怪物在这里只有 30% 速度";
    if (g.terrain == TerrainType::Rock) return base + "\n怪物无法通过";
    if (!g.buildable) return base;
    if (links.placer == nullptr || links.placer->BuildAllowed())
        return base + "\n" + UiSkin::Colored("空地，可建造", UiSkin::Good);
    return base;
}

std::string TooltipTile::BuildingText(const Building& b, const Links& links) {
    const BuildingDefinition* def = b.Definition();
    // An empty text makes Draw show no tip at all.
    if (def == nullptr) return {};
    std::string status;
    if (def->IsTower()) {
        // x is the reach by day, y by night: a range of 3 with a night factor of 0.5 gives 3 and
        // 1.5. A value from towerRanges replaces both. Towers are handled first, so they show
        // their reach even during an upgrade.
        Vec2 reach(def->range, def->range * def->nightRangeFactor);
        if (links.towerRanges)
            if (auto given = links.towerRanges(b)) reach = *given;
        status = UiSkin::Colored("白天 " + CodexFormat::Decimals(reach.x, 1), UiSkin::Accent) + " · " +
                 UiSkin::Colored("夜晚 " + CodexFormat::Decimals(reach.y, 1), UiSkin::Moon);
    } else if (b.IsUpgrading()) {
        status = "升级中";
    } else if (b.IsWorking()) {
        status = UiSkin::Colored("工作中", UiSkin::Good);
    } else {
        status = UiSkin::Colored("停工：黑暗中", UiSkin::Coral);
    }
    const Health* health = b.HealthOf();
    // Without a Health the current value reads 0 and the maximum comes from the definition.
    std::string text = fmt::format("<b>{}</b> {}  {}\n耐久 {}/{}", def->displayName,
                                   UiSkin::Colored(fmt::format("Lv{}", b.Level()), UiSkin::Accent), status,
                                   health != nullptr ? Up(health->Current()) : 0,
                                   CodexFormat::Whole(health != nullptr ? health->maxHealth : def->maxHealth));
    if (const BuildingWorker* worker = b.Worker()) {
        text += "\n值守 <b>" + (links.workerName ? links.workerName(*worker) : std::string()) + "</b> " +
                TooltipText::Traits(worker->WorkerTraits());
    } else if (links.canEmploy && links.canEmploy(b)) {
        text += "\n" + UiSkin::Colored("无人值守（分配幸存者可加速）", UiSkin::TextSoft);
    }
    // The countdown is shown in both cases; a stopped building gives the seconds still lacking.
    // Housing is mentioned only for buildings that produce nothing.
    if (def->produces) {
        if (b.IsWorking())
            text += fmt::format("\n{} 秒后 +{} {}", Up(b.SecondsToNext()), b.EffectiveOutput(),
                                ResourceInfo::Name(def->output));
        else
            text +=
                "\n" + UiSkin::Colored(fmt::format("已停工（还差 {} 秒）", Up(b.SecondsToNext())), UiSkin::TextSoft);
    } else if (def->housing >= 1) {
        text += fmt::format("\n住房 +{}", b.Housing());
    }
    return text + "\n" + ClickHint();
}

void TooltipTile::Draw(TooltipFrame& frame, const Links& links) {
    if (frame.hoverTip || links.grid == nullptr) return;
    const HexTile* tile = links.grid->Hovered();
    if (tile == nullptr) return;
    // While a kind is selected for building, Tooltip::DrawCursor has the place beside the mouse.
    if (links.placer != nullptr && links.placer->Selected() != nullptr) return;
    // The cast gives null both for an empty tile and for an occupant that is not a building;
    // either way the ground is described.
    auto* building = dynamic_cast<Building*>(tile->Occupant());
    const bool allowed = links.placer == nullptr || links.placer->BuildAllowed();
    // On touch, bare ground gets no tip while building is not allowed; buildings still do.
    if (!allowed && building == nullptr && UiTap::TouchMode()) return;
    if (links.assigningOrChoosing || GameHUD::IsPointerOverUI(Input::MousePosition())) return;

    const std::string text =
        building != nullptr
            ? BuildingText(*building, links)
            : GroundText(Ground{tile->Coord(), tile->Terrain(), tile->IsLit(), tile->IsBuildable()}, links);
    if (!text.empty()) Tooltip::DrawAt(frame, Gui::MousePosition() + Offset, text);
}
