/*
 * Draws the ship's trade panel and the dock warehouse panel, both built from paged rows of goods.
 * Every call gathers the goods again from the save, asks Pager for the first index to show and
 * draws just that page; a clicked button changes the economy at once, so later rows already see
 * the result. GoodLabel fills the left part of a row and the panel puts its buttons on the right.
 * The trade tab and the page outlive the call, so a change of tab has to reset the page.
 */
#include "engine/gui/gui.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_ship.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float TradeHeight = 820;
constexpr float WarehouseHeight = 820;
constexpr float TradeRow = 62;
constexpr float WarehouseRow = 58;
constexpr float TwoColumnsFrom = 600;
// Counts positions in HarborGoods::All(), so reordering that list changes which goods are treated
// as staples.
constexpr int FirstStaples = 6;
constexpr int StapleTierBelow = 2;
constexpr int MaxImportTier = 3;
constexpr Color NewsColor{1, 0.75f, 0.5f, 1};
constexpr float NarrowPadding = 2;

GuiStyle Sized(const GuiStyle& base, float size) {
    GuiStyle style = base;
    style.fontSize = size;
    return style;
}

// The filter buttons are narrow for three glyphs such as "自动✓": smaller margins keep them on one line.
GuiStyle Narrow(const GuiStyle& base) {
    GuiStyle style = base;
    style.padding.left = NarrowPadding;
    style.padding.right = NarrowPadding;
    style.wordWrap = false;
    return style;
}

std::string Soft(std::string_view text) {
    return UiSkin::Colored(text, UiSkin::TextSoft);
}

int StockOf(const HarborSave& save, HarborGood good) {
    return save.goods[static_cast<std::size_t>(good)];
}

}  // namespace

// Rows may differ in height: the 34-unit glyph is centred, 11 from the top in a trade row of 56
// and 9 in a warehouse row of 52, while the two text lines stay at fixed offsets.
void HarborHudScreen::GoodLabel(const Rect& row, HarborGood good, std::string_view sub) {
    const HarborSession* session = game->Session();
    UiSkin::DrawGlyph(Rect(row.x + 6, row.y + (row.height - 34) / 2, 34, 34), HarborGoods::Glyph(good),
                      HarborGoods::ColorOf(good), std::nullopt, HarborGoods::Icon(good));
    const std::string trend = session->rules.market.Trend(good);
    // Trend is compared as display text; a value outside the three below leaves the mark empty.
    std::string mark;
    if (trend == "暴涨")
        mark = UiSkin::Colored(" 暴涨", UiSkin::Coral);
    else if (trend == "↑")
        mark = UiSkin::Colored(" ↑", UiSkin::Good);
    else if (trend == "↓")
        mark = UiSkin::Colored(" ↓", UiSkin::Coral);
    Gui::Label(Rect(row.x + 46, row.y + 3, 170, 22),
               fmt::format("<b>{}</b> ×{}", HarborGoods::Name(good), StockOf(session->save, good)) + mark,
               Sized(UiSkin::Rich, 14));
    Gui::Label(Rect(row.x + 46, row.y + 25, 200, 20), Soft(sub), Sized(UiSkin::RichSmall, 12));
}

// A good is listed if it is in stock, can be produced, or is an early low-tier staple, so a new
// harbor does not start with an empty list. The result keeps catalog order, so rows do not jump
// about as stock changes.
std::vector<HarborGood> HarborHudScreen::RelevantGoods() const {
    const HarborSession* session = game->Session();
    std::vector<HarborGood> goods;
    const auto all = HarborGoods::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const HarborGood good = all[i];
        const bool staple = static_cast<int>(i) < FirstStaples && HarborGoods::Tier(good) < StapleTierBelow;
        if (StockOf(session->save, good) > 0 || session->rules.unlocks.CanProduce(good) || staple)
            goods.push_back(good);
    }
    return goods;
}

void HarborHudScreen::DrawTrade() {
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    HarborSave& save = session->save;
    HarborEconomy& economy = session->rules.economy;
    const HarborMarket& market = session->rules.market;
    const Rect box = PanelRect(TradeHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    // A click on close ends the drawing here, so nothing further down can react in the same call.
    if (CloseButton(box)) return;

    const HarborShip* ship = game->Ship();
    // The panel still draws without a docked ship: goods and prices stay readable, but the trade
    // buttons are disabled below.
    const bool docked = ship != nullptr && ship->Docked();
    const std::optional<HarborGood> hot = market.Hot();
    std::string sub = "船已经开走了，下次靠岸再来。";
    if (docked) {
        sub = fmt::format("停靠还剩 {} 秒（交易时不走）。",
                          std::max(0, static_cast<int>(std::ceil(economy.ShipCountdown()))));
        if (hot) sub += fmt::format("大陆急缺{}！", HarborGoods::Name(*hot));
        sub += "进口价比出口价贵一截。";
    }
    Title(box, "海鸥号 · 莫船长", sub);

    const float half = (box.width - 36) / 2;
    if (UiAnim::Button(Rect(box.x + 18, box.y + 92, half - 4, 40), "出口（卖）",
                       importTab ? UiSkin::Button : UiSkin::ButtonGold)) {
        // The tabs list different goods, so a page number from one may lie beyond the end of the
        // other.
        importTab = false;
        page = 0;
    }
    if (UiAnim::Button(Rect(box.x + 18 + half + 4, box.y + 92, half - 4, 40), "进口（买）",
                       importTab ? UiSkin::ButtonGold : UiSkin::Button)) {
        importTab = true;
        page = 0;
    }
    if (!market.News().empty()) {
        std::string news;
        for (const std::string& item : market.News()) news += (news.empty() ? "" : "；") + item;
        Gui::Label(Rect(box.x + 24, box.y + 136, box.width - 48, 20), UiSkin::Colored("行情：" + news, NewsColor),
                   Sized(UiSkin::RichSmall, 12));
    }

    // Imports are offered up to the tier of the current chapter, capped at MaxImportTier, plus
    // whatever the harbor can produce itself. In chapter 2 that means tiers up to 2; in chapter 5
    // a tier 4 good appears only if it can be produced. Exports need stock.
    std::vector<HarborGood> goods;
    for (HarborGood good : HarborGoods::All()) {
        if (importTab) {
            if (HarborGoods::Tier(good) <= std::min(save.chapter, MaxImportTier) ||
                session->rules.unlocks.CanProduce(good))
                goods.push_back(good);
        } else if (StockOf(save, good) > 0) {
            goods.push_back(good);
        }
    }
    // Puts first what would bring in most if sold whole: 20 pieces at 3 (60) go before 5 at 10
    // (50). Imports stay in catalog order.
    if (!importTab)
        std::ranges::stable_sort(goods, [&](HarborGood a, HarborGood b) {
            return economy.SellPrice(a) * StockOf(save, a) > economy.SellPrice(b) * StockOf(save, b);
        });

    const float y0 = box.y + 160;
    // Leaves 64 units at the bottom free of rows. In a box 820 high, 596 units remain, which hold
    // 9 rows of 62; the minimum of 1 keeps a very low box from giving a page size of zero.
    const int perPage = std::max(1, static_cast<int>(std::floor((box.y + box.height - 64 - y0) / TradeRow)));
    // Runs before the test for an empty list, so the pager is also called when there are no goods.
    const int start = Pager(box, static_cast<int>(goods.size()), perPage);
    if (goods.empty()) {
        Gui::Label(Rect(box.x, y0 + 40, box.width, 30), Soft("码头仓库里还没有货。生产出来的货会被搬运工推到码头。"),
                   Sized(UiSkin::Center, 14));
        return;
    }
    for (int i = 0; i < perPage && start + i < static_cast<int>(goods.size()); ++i) {
        const HarborGood good = goods[static_cast<std::size_t>(start) + static_cast<std::size_t>(i)];
        const Rect row(box.x + 18, y0 + static_cast<float>(i) * TradeRow, box.width - 36, 56);
        if (market.IsHot(good)) GlowFrame(row);
        UiSkin::Paper(row, UiSkin::PanelSoft);
        GoodLabel(row, good,
                  importTab
                      ? fmt::format("买 {} 金 / 件", economy.BuyPrice(good))
                      : fmt::format("卖 {} 金 / 件（基础 {}）", economy.SellPrice(good), HarborGoods::BasePrice(good)));
        // Only narrows the current state: inside a disabled GUI the buttons stay disabled even
        // with the ship in dock. The old value is put back after each row, or the next row and
        // everything drawn later would inherit it.
        const bool wasEnabled = Gui::enabled;
        Gui::enabled = wasEnabled && docked;
        // Buttons are placed from the right edge inward in steps of 76, so the import tab simply
        // leaves the third place empty.
        const float x1 = box.x + box.width - 100;
        const float x2 = x1 - 76;
        const float x3 = x2 - 76;
        if (importTab) {
            if (UiAnim::Button(Rect(x1, row.y + 8, 70, 40), "买 5", UiSkin::ButtonGold)) economy.Buy(good, 5);
            if (UiAnim::Button(Rect(x2, row.y + 8, 70, 40), "买 1", UiSkin::ButtonGold)) economy.Buy(good, 1);
        } else {
            // Read once per row, before any of its buttons can sell something.
            const int stock = StockOf(save, good);
            if (UiAnim::Button(Rect(x1, row.y + 8, 70, 40), "全卖", UiSkin::ButtonGold)) economy.Sell(good, stock);
            if (UiAnim::Button(Rect(x2, row.y + 8, 70, 40), "卖 10", UiSkin::ButtonGold)) economy.Sell(good, 10);
            if (UiAnim::Button(Rect(x3, row.y + 8, 70, 40), "卖 1", UiSkin::ButtonGold)) economy.Sell(good, 1);
        }
        Gui::enabled = wasEnabled;
    }
}

void HarborHudScreen::DrawWarehouse() {
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    HarborEconomy& economy = session->rules.economy;
    const Rect box = PanelRect(WarehouseHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    if (CloseButton(box)) return;
    Title(box, "码头仓库",
          "只有码头里的货能卖给商船，建造材料也从这里扣。「收」= 搬运工把这种货优先运来码头；「不收」= "
          "直接送给需要它的作坊（比如小麦送面包房）。");

    const std::vector<HarborGood> goods = RelevantGoods();
    // Of the 196 units held back, 96 are above the first row and 100 below the last, where the
    // footer goes. A box 820 high fits 10 rows, so two columns show 20 goods a page.
    const int rows = std::max(1, static_cast<int>(std::floor((box.height - 196) / WarehouseRow)));
    const int columns = box.width >= TwoColumnsFrom ? 2 : 1;
    const int perPage = rows * columns;
    const int start = Pager(box, static_cast<int>(goods.size()), perPage);
    // Two columns share the width less the side margins of 18 and a gap of 8: a box 700 wide gives
    // 328 each.
    const float cw = columns == 2 ? (box.width - 36 - 8) / 2 : box.width - 36;
    const HarborQuest* tutorial = session->rules.quests.Tutorial();
    const bool filterQuest = tutorial != nullptr && tutorial->kind == QuestKind::Filter;

    for (int i = 0; i < perPage && start + i < static_cast<int>(goods.size()); ++i) {
        const HarborGood good = goods[static_cast<std::size_t>(start) + static_cast<std::size_t>(i)];
        // Fills the first column downward before the second: with 10 rows, item 12 lands in the
        // second column, third row.
        const int column = i / rows;
        const float x = box.x + 18 + static_cast<float>(column) * (cw + 8);
        const float y = box.y + 96 + static_cast<float>(i % rows) * WarehouseRow;
        const Rect item(x, y, cw, 52);
        UiSkin::Paper(item, UiSkin::PanelSoft);
        GoodLabel(item, good, fmt::format("卖 {} 金", economy.SellPrice(good)));

        const Rect filter(x + cw - 118, y + 8, 56, 36);
        // The switch draws the state read here and a click stores its opposite, so the new face
        // appears on the next draw. Automatic export below works the same way but is a separate
        // setting: neither button touches the other.
        const bool accepts = economy.DockAccepts(good);
        // The tutorial's glow goes to wheat alone, so it shows only while wheat is on the current
        // page.
        if (filterQuest && good == HarborGood::Wheat) GlowFrame(filter);
        if (UiAnim::Button(filter, accepts ? "收" : "不收", Narrow(accepts ? UiSkin::ButtonGold : UiSkin::Button)))
            economy.SetDockAccept(good, !accepts);
        const bool automatic = economy.AutoExport(good);
        if (UiAnim::Button(Rect(x + cw - 58, y + 8, 52, 36), automatic ? "自动✓" : "自动",
                           Narrow(automatic ? UiSkin::ButtonGold : UiSkin::Button)))
            economy.SetAutoExport(good, !automatic);
    }
    GuiStyle footer = Sized(UiSkin::RichSmall, 12);
    footer.wordWrap = true;
    // The amount in the text comes from the catalog, so it follows a change of the setting.
    Gui::Label(
        Rect(box.x + 24, box.y + box.height - 96, box.width - 48, 40),
        Soft(fmt::format("「自动」：每次商船靠岸，自动卖掉多出 {} 件以上的部分。", game->catalog->autoExportKeep)),
        footer);
}
