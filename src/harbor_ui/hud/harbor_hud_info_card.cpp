/*
 * Draws the card above the build bar for the building the placer is inspecting, with its status,
 * stock, resident controls and demolish button. DrawInfo finds the live state in the session's
 * layout and takes its text from the small line builders and ProblemHint. It measures from barTop,
 * so the build bar has to be laid out first, and it leaves the top of the occupied area in
 * infoTop. Buttons act on the session or placer at once, so closing the card ends the drawing
 * early.
 */
#include "engine/core/numbers.h"
#include "engine/gui/gui.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/save/harbor_resident.h"
#include "harbor/world/harbor_building.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace {

// The buttons start 52 above the bottom edge: at 124 on this card, below text that ends at 100,
// and at 68 on the short one, below a status line that ends at 56.
constexpr float TallCard = 176;
constexpr float ShortCard = 120;
constexpr float CardGap = 8;
constexpr float Inset = 16;
constexpr float TitleFont = 18;
constexpr float LineFont = 13;
constexpr float ResidentFont = 14;
constexpr float RowFromBottom = 52;
constexpr float ButtonHeight = 40;
constexpr float ResidentWidth = 220;
constexpr float RecallWidth = 100;
constexpr float WarehouseWidth = 160;
constexpr float DemolishWidth = 110;
constexpr float DemolishFromRight = 126;
constexpr float CloseSize = 40;
constexpr float CloseFromRight = 52;
constexpr float ProgressHeight = 6;

// The first text has to equal the problem's wording exactly; if that wording changes, the hint is
// silently lost or falls through to the missing-input one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Hints = {{
    {"未通路", "修一条路连到码头"},
    {"缺工人", "多建小屋，或带回居民"},
    {"没饭吃", "建渔屋，让搬运工把食物送来"},
    {"堆满了", "搬运工忙不过来：多建运输中心，或在仓库里收这种货"},
}};
constexpr std::string_view MissingInput = "原料不够：建上游的建筑，或从商船进口";

// The gap goes in once there is text before it, so one part stands alone and an empty list gives
// an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view gap) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += gap;
        text += part;
    }
    return text;
}

// Writes a recipe as inputs, arrow, output. A building without inputs drops the arrow and starts
// with its product. An input shows its stock against the shared cap and the amount used per run,
// so 3/10 with 2 per run means 3 in store.
std::string ProducerLine(const HarborBuildingState& b, const HarborCatalog& catalog) {
    const HarborBuildingDef& d = b.Def();
    std::vector<std::string> inputs;
    for (const GoodAmount& input : d.inputs)
        inputs.push_back(fmt::format("{} {}/{}（每次 {}）", HarborGoods::Name(input.good), b.Stock(input.good),
                                     catalog.inputCap, input.amount));
    const std::string from = inputs.empty() ? std::string() : Join(inputs, "  ") + "  →  ";
    return fmt::format("{}{}：门口 {}/{}　{} 秒一件", from, HarborGoods::Name(d.output), b.output, catalog.outputCap,
                       Numbers::RoundAwayFromZero(d.interval));
}

// Lists just the foods in stock; when there are none, a coloured word takes their place so the
// line doesn't end in nothing.
std::string PantryLine(const HarborBuildingState& b) {
    std::vector<std::string> foods;
    for (HarborGood food : HarborGoods::Foods)
        if (b.Stock(food) > 0) foods.push_back(fmt::format("{} {}", HarborGoods::Name(food), b.Stock(food)));
    const std::string held = foods.empty() ? UiSkin::Colored("没有", UiSkin::Coral) : Join(foods, "  ");
    return fmt::format("住 {} 人　屋里的食物：{}", b.Def().housing, held);
}

// The tax a meal pays, with the figures the economy really pays.
std::string TaxLine() {
    std::vector<std::string> taxes;
    for (HarborGood food : HarborGoods::Foods)
        taxes.push_back(fmt::format("{} {}", HarborGoods::Name(food), HarborGoods::FoodTax(food)));
    return "交税：" + Join(taxes, " · ") + "（每次吃饭）";
}

}  // namespace

// Exact matches are tried first, because the missing-worker problem also starts with 缺 and would
// otherwise get the advice about raw materials. A problem that fits neither gives an empty view.
std::string_view HarborHudScreen::ProblemHint(std::string_view problem) {
    for (const auto& [name, hint] : Hints)
        if (name == problem) return hint;
    if (problem.starts_with("缺")) return MissingInput;
    return {};
}

void HarborHudScreen::DrawInfo() {
    // Set before the early return, so infoTop holds a valid height even when no card is shown.
    // With a card it becomes the card's top.
    infoTop = ToolTop();
    const HarborBuilding* model = placer != nullptr ? placer->Inspected() : nullptr;
    HarborSession* session = game->Session();
    // The model shows the rules; the layout holds them to change.
    HarborBuildingState* b =
        model != nullptr && session != nullptr ? session->layout.BuildingAt(model->State()->Coord()) : nullptr;
    // Covers three cases at once: nothing inspected, no session, or no building in the layout at
    // the model's coordinate.
    if (b == nullptr) return;
    const HarborBuildingDef& d = b->Def();
    const HarborCatalog& catalog = session->rules.catalog;

    // Producers and homes that eat need the two extra lines; other buildings get by with the
    // status line and the button row.
    const float height = d.produces || d.foodConsumer ? TallCard : ShortCard;
    const Rect card = Track(Rect(BarX(), barTop - height - CardGap, BarW(), height));
    infoTop = card.y;
    UiSkin::Paper(card, UiSkin::Panel);
    const float x0 = card.x + Inset;
    const float iw = card.width - 2 * Inset;

    GuiStyle title = UiSkin::Rich;
    title.fontSize = TitleFont;
    Gui::Label(Rect(x0, card.y + 10, card.width - 80, 26), "<b>" + d.name + "</b>", title);
    GuiStyle line = UiSkin::Rich;
    line.fontSize = LineFont;
    std::string status;
    // A problem takes the status line over and adds a hint if one is known. Otherwise producers
    // read as running and other buildings show their description.
    if (const std::optional<std::string> problem = b->Problem()) {
        const std::string_view hint = ProblemHint(*problem);
        status = UiSkin::Colored("⚠ " + *problem + (hint.empty() ? "" : "  · " + std::string(hint)), UiSkin::Coral);
    } else {
        status = UiSkin::Colored(d.produces ? std::string("运转中") : d.desc, UiSkin::TextSoft);
    }
    Gui::Label(Rect(x0, card.y + 36, iw, 20), status, line);

    if (UiAnim::Button(Rect(card.x + card.width - CloseFromRight, card.y + 8, CloseSize, CloseSize), "×",
                       UiSkin::Button)) {
        // Nothing is drawn after this, so the buttons below can't act on a building that is no
        // longer inspected.
        placer->Uninspect();
        return;
    }

    if (d.produces) {
        Gui::Label(Rect(x0, card.y + 60, iw, 20), ProducerLine(*b, catalog), line);
        Bar(Rect(x0, card.y + 84, iw, ProgressHeight), b->Progress01(), HarborGoods::ColorOf(d.output));
    } else if (d.foodConsumer) {
        Gui::Label(Rect(x0, card.y + 60, iw, 20), PantryLine(*b), line);
        Gui::Label(Rect(x0, card.y + 80, iw, 20), UiSkin::Colored(TaxLine(), UiSkin::TextSoft), line);
    }

    const float row = card.y + height - RowFromBottom;
    // A producer shows one of two controls in this place: its resident with a recall button, or an
    // offer to send the first free one. Other buildings get neither.
    if (d.produces && !b->resident.empty()) {
        GuiStyle resident = midText;
        resident.fontSize = ResidentFont;
        Gui::Label(Rect(x0, row, ResidentWidth, ButtonHeight),
                   fmt::format("派驻：<b>{}</b>　×{}", b->resident, catalog.residentBonus), resident);
        if (UiAnim::Button(Rect(x0 + ResidentWidth, row, RecallWidth, ButtonHeight), "撤回", UiSkin::Button))
            session->build.UnassignResident(*b);
    } else if (d.produces) {
        const std::vector<HarborResident> free = session->build.FreeResidents();
        const HarborQuest* quest = session->rules.quests.Tutorial();
        const Rect assign(x0, row, ResidentWidth, ButtonHeight);
        // The tutorial glow waits until somebody is free, so it doesn't point at a button that
        // can't be used.
        if (!free.empty() && quest != nullptr && quest->kind == QuestKind::Assign) GlowFrame(assign);
        const bool layerEnabled = Gui::enabled;
        // A press reads free.front(), which needs a non-empty list, so the button is enabled only
        // when there is a resident to send.
        Gui::enabled = layerEnabled && !free.empty();
        const std::string text = free.empty() ? std::string("没有空闲的居民")
                                              : fmt::format("派驻 {}（×{}）", free.front().name, catalog.residentBonus);
        if (UiAnim::Button(assign, text.c_str(), UiSkin::ButtonGold))
            session->build.AssignResident(*b, free.front().name);
        Gui::enabled = layerEnabled;
    }
    // This button starts at the same spot as the resident controls, so the layout counts on the
    // dock not being a producer.
    if (d.id == HarborIsland::DockId &&
        UiAnim::Button(Rect(x0, row, WarehouseWidth, ButtonHeight), "打开仓库", UiSkin::ButtonGold))
        Open(Panel::Warehouse);
    // Fixed buildings get no demolish button at all, rather than a disabled one.
    if (!d.fixedBuilding &&
        UiAnim::Button(Rect(card.x + card.width - DemolishFromRight, row, DemolishWidth, ButtonHeight), "拆除",
                       UiSkin::Button)) {
        // The rules go with the building; nothing of it is read after this.
        game->Demolish(b->Coord());
        placer->Uninspect();
    }
}
