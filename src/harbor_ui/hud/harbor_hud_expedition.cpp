/*
 * Draws the two dock panels: one for going to sea and one for buying permanent upgrades, with a
 * button leading from each to the other. The expedition panel first asks the checkpoint callbacks
 * about an unfinished run; while there is one, it offers resuming or abandoning and nothing that
 * would launch a new one. Otherwise it builds a briefing from the save, the catalog and the
 * expedition rules, then shows the launch buttons. The refit panel leaves prices, limits and the
 * purchase itself to HarborRefit and reports the result through the game's toast fields.
 */
#include "engine/gui/gui.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/economy/harbor_refit.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "island/analytics/game_analytics.h"
#include "meta/codex/codex_format.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/screen_transition.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <optional>
#include <string>

namespace {

constexpr float ExpeditionHeight = 720;
// At full height this fits five refit rows: they start at 96, 92 apart, so the fifth ends at 550,
// above the return button at 566. A sixth row needs a taller panel.
constexpr float RefitHeight = 620;
// Compared with a strict greater-than, so the third building opens the launch. The launch button's
// text spells out that 3 and has to change with this.
constexpr int ReadyBuildings = 2;
constexpr float CoinVolume = 0.7f;
constexpr float CoinPitchVariance = 0.05f;

std::string Accent(std::string_view text) {
    return UiSkin::Colored(text, UiSkin::Accent);
}

std::string Soft(std::string_view text) {
    return UiSkin::Colored(text, UiSkin::TextSoft);
}

// Works on a copy of the base style, so the shared UiSkin styles keep their own size and wrapping.
GuiStyle Sized(const GuiStyle& base, float size, bool wrap = false) {
    GuiStyle style = base;
    style.fontSize = size;
    style.wordWrap = wrap;
    return style;
}

}  // namespace

// Needs the game itself but draws nothing without a session or expedition rules. The number in the
// title is the trip about to start, hence the + 1 on the finished count.
void HarborHudScreen::DrawExpedition() {
    HarborSession* session = game->Session();
    HarborExpeditions* expeditions = game->Expeditions();
    if (session == nullptr || expeditions == nullptr) return;
    const HarborSave& save = session->save;
    const HarborCatalog& catalog = *game->catalog;

    const Rect box = PanelRect(ExpeditionHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    if (CloseButton(box)) return;
    Title(box, "船坞 · 阿铁", fmt::format("第 {} 次出海　最远守住 {} 夜", save.expeditions + 1, save.bestNights));
    const float x = box.x + 28;
    const float w = box.width - 56;
    const float bottom = box.y + box.height;

    // The checkpoint callbacks are optional. Without a waiting callback the panel behaves as if no
    // run were left over; with one, the text it returns describes the run.
    if (const std::optional<std::string> waiting = checkpoint.waiting ? checkpoint.waiting() : std::nullopt) {
        Gui::Label(Rect(x, box.y + 110, w, 180),
                   "<b>有一场尚未结束的探险</b>\n\n" + *waiting +
                       "\n继续会回到最近的安全检查点。\n放弃本局会清除这场探险，不影响港口进度。",
                   Sized(UiSkin::Rich, UiSkin::Rich.fontSize, true));
        if (UiAnim::Button(Rect(x, bottom - 150, w, 56), "继续探险", UiSkin::ButtonGold)) {
            panel = Panel::None;
            if (checkpoint.resume) checkpoint.resume();
        }
        // Abandoning takes two presses: the first sets abandonRun, which changes the label, and
        // the second drops the run and clears the flag. The next pass asks waiting again and moves
        // on to the briefing if the run is gone.
        if (UiAnim::Button(Rect(x, bottom - 82, w, 56), abandonRun ? "确认放弃本局（不领奖）" : "放弃本局，重新出海",
                           UiSkin::Button)) {
            if (!abandonRun) {
                abandonRun = true;
            } else {
                if (checkpoint.abandon) checkpoint.abandon();
                abandonRun = false;
            }
        }
        return;
    }

    const int nights = expeditions->NextVictoryNights();
    // The list begins with the tower that needs no unlock, so two unlocked towers read as three
    // names and the text is never empty.
    std::string towers = "弩塔";
    for (const std::string& id : save.unlockedTowers) towers += "、" + HarborDefaults::TowerName(id);
    const HarborExpeditions::Supplies supplies = expeditions->ExpeditionSupplies();
    std::string supplyLine = "补给：无（在书记屋研究「补给船」）";
    // Beacon health alone is enough to replace the "none" line; the three goods then show +0 and
    // the health follows. Without health that last part is left out.
    if (supplies.wood + supplies.stone + supplies.oil > 0 || supplies.beaconHealth > 0) {
        supplyLine = fmt::format("补给：木材 +{}  石料 +{}  灯油 +{}", supplies.wood, supplies.stone, supplies.oil);
        if (supplies.beaconHealth > 0)
            supplyLine += fmt::format("  灯塔耐久 +{}", CodexFormat::Whole(supplies.beaconHealth));
    }
    std::string briefing = "<size=22><b>目的地：" + expeditions->NextDestination() + "</b></size>　" +
                           Accent(fmt::format("守住 {} 夜即通关", nights)) +
                           "\n\n在礁岛上建起聚落和防御塔，点亮灯塔，守过一夜又一夜。\n" + Accent("能造的防御塔：") +
                           towers + Soft("（研究「军械」或带回蓝图解锁更多）") + "\n\n" + Accent("返航带回") + "\n";
    // The reward figures come from the catalog, so a change of balance there reaches the briefing
    // without touching the text.
    briefing += fmt::format("· 科技点 {} + 每守住 {} 夜 +1（通关再 +{}）\n", catalog.baseTechPoints,
                            catalog.nightsPerTechPoint, catalog.victoryTechPoints);
    briefing +=
        fmt::format("· 蓝图（建筑或防御塔）：概率 {} + 每夜 {}（通关必得）\n",
                    CodexFormat::Percent(catalog.blueprintBaseChance), CodexFormat::Percent(catalog.blueprintPerNight));
    briefing += "· 礁岛上收留的一位居民（结算时挑选）\n";
    briefing += fmt::format("· 剩余木材 / 石料 / 灯油的 {}\n", CodexFormat::Percent(catalog.salvageRatio));
    briefing += fmt::format("· 岚婆的日志残页（{}/{}）\n\n", save.journalPages, catalog.journalPages);
    briefing += Soft(supplyLine) + "\n" + Soft("出海期间港口的时间是停住的，回来接着运转。");
    Gui::Label(Rect(x, box.y + 92, w, box.height - 240), briefing, Sized(UiSkin::Rich, 15, true));

    int refitLevels = 0;
    // Adds up the levels of all the upgrade lines: levels 2, 0 and 3 would show 5.
    for (int line = 0; line < HarborRefit::LineCount; ++line) refitLevels += HarborRefit::Level(save, line);
    if (UiAnim::Button(Rect(x, bottom - 136, w, 50),
                       GuiContent(fmt::format("船坞整备（已升 {} 级）：用金币和货物强化下次出海", refitLevels)),
                       UiSkin::Button))
        Open(Panel::Refit);

    // One of three signs is enough: the story step was seen, more than two buildings stand, or a
    // trip was made before. A player who has already sailed stays ready after demolishing
    // buildings.
    const bool ready =
        session->rules.story.Seen("ready") || session->layout.CountBuilt() > ReadyBuildings || save.expeditions > 0;
    const bool wasEnabled = Gui::enabled;
    // Covers both launch buttons. The transition check keeps a second press from starting another
    // launch while the screen is already changing.
    Gui::enabled = wasEnabled && ready && !ScreenTransition::Busy();
    // The second button takes the rest of the row: in a 600-wide box this one is 326 wide, the
    // next starts 12 further on and gets 206, ending at the 28 margin.
    const float launchWidth = box.width * 0.6f - 34;
    const std::string sail = ready ? fmt::format("扬帆出海（守 {} 夜）", nights) : "先把港口拾掇一下（建 3 座建筑）";
    if (UiAnim::Button(Rect(x, bottom - 76, launchWidth, 56), GuiContent(sail), UiSkin::ButtonGold)) {
        panel = Panel::None;
        game->LaunchExpedition(false);
    }
    const float endlessX = x + launchWidth + 12;
    const std::string endless =
        save.bestEndless <= 0 ? "无尽黑夜挑战" : fmt::format("无尽黑夜（最佳 {} 轮）", save.bestEndless);
    if (UiAnim::Button(Rect(endlessX, bottom - 76, box.x + box.width - 28 - endlessX, 56), GuiContent(endless),
                       UiSkin::Button)) {
        panel = Panel::None;
        game->LaunchEndless();
    }
    Gui::enabled = wasEnabled;
}

// Holds the save by non-const reference because a purchase changes it in the middle of the pass;
// rows drawn after that already use the new gold and stock.
void HarborHudScreen::DrawRefit() {
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    HarborSave& save = session->save;
    const Rect box = PanelRect(RefitHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    if (CloseButton(box)) return;
    Title(box, fmt::format("船坞整备　金币 {}", save.gold),
          "每项 10 级。材料从码头仓库扣，岛上做不出来的可以向商船进口。");

    const float x = box.x + 18;
    const float w = box.width - 36;
    const auto& lines = HarborRefit::Lines();
    // The index i names the same upgrade in Lines, Level, Block and Buy, so the order of the lines
    // has to agree among them.
    for (int i = 0; i < HarborRefit::LineCount; ++i) {
        const HarborRefit::Line& line = lines[static_cast<std::size_t>(i)];
        const float y = box.y + 96 + static_cast<float>(i) * 92;
        UiSkin::Paper(Rect(x, y, w, 86), UiSkin::PanelSoft);
        const int level = HarborRefit::Level(save, i);
        Gui::Label(Rect(x + 14, y + 6, w - 170, 26),
                   fmt::format("<b>{}</b>  ", line.name) +
                       Accent(fmt::format("Lv {}/{}", level, HarborRefit::MaxLevel)),
                   Sized(UiSkin::Rich, 16));
        Gui::Label(Rect(x + 14, y + 32, w - 170, 22), Soft(line.desc), Sized(UiSkin::Rich, 13));
        // A finished line has no next price and no button. Skipping here comes before Gui::enabled
        // is touched, so there is nothing to restore.
        if (level >= HarborRefit::MaxLevel) continue;

        // The cost is that of the next step, worked out from the level held now.
        const GoodAmount goods = HarborRefit::GoodsCost(line, level);
        const int stock = save.goods[static_cast<std::size_t>(goods.good)];
        const std::string goodsText = fmt::format("{} {}（有 {}）", HarborGoods::Name(goods.good), goods.amount, stock);
        Gui::Label(Rect(x + 14, y + 56, w - 170, 22),
                   fmt::format("金 {}　", HarborRefit::GoldCost(line, level)) +
                       UiSkin::Colored(goodsText, stock < goods.amount ? UiSkin::Coral : UiSkin::Good),
                   Sized(UiSkin::Rich, 13));

        // The blocking reason does double duty: it disables the button and becomes its label, so
        // the player sees on the button why it can't be pressed.
        const std::optional<std::string> block = HarborRefit::Block(save, i);
        const bool wasEnabled = Gui::enabled;
        Gui::enabled = wasEnabled && !block;
        // Buy runs only after a press and can still refuse; the sound, toast and event follow a
        // purchase that went through.
        if (UiAnim::Button(Rect(x + w - 140, y + 20, 126, 46), GuiContent(block ? *block : std::string("升级")),
                           UiSkin::ButtonGold) &&
            HarborRefit::Buy(save, i)) {
            // Read again, because level still holds the value from before the purchase.
            const int bought = HarborRefit::Level(save, i);
            Sfx::Play(SfxId::Coin, CoinVolume, CoinPitchVariance);
            game->ToastText = fmt::format("{} 升到 Lv {}", line.name, bought);
            game->ToastTone = HarborTone::Accent;
            game->ToastTime = UiAnim::Now();
            GameAnalytics::Event("harbor_refit", {{"line", std::string(line.id)}, {"level", bought}});
        }
        Gui::enabled = wasEnabled;
    }
    if (UiAnim::Button(Rect(x, box.y + box.height - 54, 160, 42), "返回船坞", UiSkin::Button)) Open(Panel::Expedition);
}
