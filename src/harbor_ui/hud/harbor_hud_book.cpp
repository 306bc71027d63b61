/*
 * Draws the panels of wishes and of techs in immediate mode: one pass lays out rectangles from the
 * panel's corner, paints them and acts on a pressed button in the same call. The content is read
 * from the session and the catalog each time; between passes only the chosen branch and the page
 * number carry over. Dismissing and researching go through the session's rules. Both panels draw
 * nothing without a session and stop as soon as the close button is pressed.
 */
#include "engine/gui/gui.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float QuestsHeight = 760;
constexpr float TechHeight = 860;
constexpr float QuestCard = 92;
// The card height of 92 plus a gap of 8; change the two together.
constexpr float QuestStep = 100;
constexpr float TechRow = 66;
// The same colour as TutorialInk, here as rich text markup because it is joined into a string;
// keep both in step.
constexpr std::string_view ResearchedInk = "<color=#6E5A45>";
const Color TutorialInk = Math::Rgb(0x6E, 0x5A, 0x45);
constexpr float HintMinFont = 9;

// Works on a copy, so the skin's shared styles keep their own size.
GuiStyle Sized(const GuiStyle& base, float size) {
    GuiStyle style = base;
    style.fontSize = size;
    return style;
}

// An amount of zero or less gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
float Fraction(int progress, int amount) {
    return amount <= 0 ? 0.0f : static_cast<float>(progress) / static_cast<float>(amount);
}

}  // namespace

void HarborHudScreen::DrawQuests() {
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    const Rect box = PanelRect(QuestsHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    if (CloseButton(box)) return;
    Title(box, "居民的心愿", "港口里的人会时不时提些要求。帮他们完成，拿金币、科技点，运气好还有蓝图。");

    // A copy, so that a wish dismissed in this pass leaves the rest of the loop standing.
    const std::vector<HarborQuest> quests = session->save.quests;
    if (quests.empty()) {
        GuiStyle center = Sized(UiSkin::Center, 14);
        Gui::Label(Rect(box.x, box.y + 136, box.width, 30),
                   UiSkin::Colored("暂时没人提要求。过一会儿再来看看。", UiSkin::TextSoft), center);
        return;
    }
    const float x = box.x + 18;
    const float w = box.width - 36;
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const float y = box.y + 96 + static_cast<float>(i) * QuestStep;
        // Leaves out cards that would run into the bottom margin. In a panel 760 high the sixth
        // card ends at 96 + 500 + 92 = 688, while a seventh would end at 788, past the limit of
        // 740.
        if (y + QuestCard > box.y + box.height - 20) break;
        const HarborQuest& quest = quests[i];
        UiSkin::Paper(Rect(x, y, w, QuestCard), quest.tutorial ? UiSkin::Card : UiSkin::PanelSoft);
        Gui::Label(Rect(x + 14, y + 6, w - 130, 24), "<b>" + quest.giver + "</b>：" + quest.text,
                   Sized(quest.tutorial ? UiSkin::InkBody : UiSkin::Rich, 15));
        // The hint has one line between the title and the rewards; on an upright phone a long one shrinks.
        FitLabel(Rect(x + 14, y + 32, w - 130, 22), quest.hint, Sized(UiSkin::Rich, 12), HintMinFont,
                 quest.tutorial ? TutorialInk : UiSkin::TextSoft);
        // Gold is always listed, even when it is zero; tech points and the blueprint appear only
        // when the wish gives them.
        std::string rewards = fmt::format("+{} 金", quest.rewardGold);
        if (quest.rewardTech > 0) rewards += fmt::format("  +{} 科技点", quest.rewardTech);
        if (quest.rewardBlueprint) rewards += "  + 蓝图";
        Gui::Label(Rect(x + 14, y + 54, 300, 20), UiSkin::Colored(rewards, UiSkin::Accent), Sized(UiSkin::Rich, 13));
        Bar(Rect(x + 14, y + 80, w - 150, 5), Fraction(quest.progress, quest.amount), UiSkin::Accent);
        Gui::Label(Rect(x + w - 128, y + 8, 110, 20), fmt::format("{}/{}", quest.progress, quest.amount),
                   Sized(UiSkin::Rich, 13));
        // A tutorial wish gets no dismiss button. The others are named to Dismiss by their place
        // in the list, not by an id.
        if (!quest.tutorial && UiAnim::Button(Rect(x + w - 116, y + 42, 100, 38), "算了", UiSkin::Button))
            session->rules.quests.Dismiss(i);
    }
}

void HarborHudScreen::DrawTech() {
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    HarborRules& rules = session->rules;
    const Rect box = PanelRect(TechHeight);
    UiSkin::Paper(box, UiSkin::Panel);
    if (CloseButton(box)) return;
    Title(box, fmt::format("书记屋 · 薇拉　科技点 {}", session->save.techPoints),
          "科技点从出海探险带回来。「军械」解锁主玩法里的新防御塔（一开始只有弩塔）。");

    // ResearchBlock returns the reason against a tech, so an empty result means it can be
    // researched now.
    const auto researchable = [&](const HarborTechDef& tech) {
        return rules.research.TechVisible(tech) && !rules.research.ResearchBlock(tech);
    };
    // The 36 is a margin of 18 on each side and the 24 is four gaps of 6, which suits five tabs.
    // In a panel 600 wide each would get (600 - 60) / 5 = 108. Another number of branches needs
    // another gap total.
    const float tabWidth = (box.width - 36 - 24) / static_cast<float>(Branches.size());
    for (std::size_t i = 0; i < Branches.size(); ++i) {
        bool ready = false;
        // One tech that can be researched now is enough to put the dot on its branch's tab.
        for (const HarborTechDef& tech : game->catalog->techs)
            if (tech.branch == Branches[i] && !rules.unlocks.HasTech(tech.id) && researchable(tech)) ready = true;
        const std::string label = std::string(Branches[i]) + (ready ? UiSkin::Colored("•", UiSkin::Accent) : "");
        const Rect tabRect(box.x + 18 + static_cast<float>(i) * (tabWidth + 6), box.y + 92, tabWidth, 40);
        const bool selected = static_cast<int>(i) == techBranch;
        if (UiAnim::Button(tabRect, GuiContent(label), selected ? UiSkin::ButtonGold : UiSkin::Button)) {
            techBranch = static_cast<int>(i);
            // Back to the first page, since the number kept from a longer branch could lie past
            // the end of this one.
            page = 0;
        }
    }

    // Points into the catalog's own entries. A researched tech stays listed even where TechVisible
    // does not report it.
    std::vector<const HarborTechDef*> techs;
    for (const HarborTechDef& tech : game->catalog->techs)
        if (tech.branch == Branches[static_cast<std::size_t>(techBranch)] &&
            (rules.research.TechVisible(tech) || rules.unlocks.HasTech(tech.id)))
            techs.push_back(&tech);

    const float y0 = box.y + 142;
    if (techs.empty()) {
        Gui::Label(Rect(box.x, y0 + 40, box.width, 30), UiSkin::Colored("后面的章节会出现这一类科技", UiSkin::TextSoft),
                   Sized(UiSkin::Center, 14));
        return;
    }
    // The 64 keeps the foot of the panel free. At a height of 860 the rows get 860 - 64 - 142 =
    // 654, and 654 / 66 rounds down to 9. At least one row is kept, so a very low panel never
    // yields a page size of zero or less.
    const int perPage = std::max(1, static_cast<int>(std::floor((box.y + box.height - 64 - y0) / TechRow)));
    const int start = Pager(box, static_cast<int>(techs.size()), perPage);
    const float x = box.x + 18;
    const float w = box.width - 36;
    for (int i = 0; i < perPage && start + i < static_cast<int>(techs.size()); ++i) {
        const HarborTechDef& tech = *techs[static_cast<std::size_t>(start) + static_cast<std::size_t>(i)];
        const float y = y0 + static_cast<float>(i) * TechRow;
        const bool researched = rules.unlocks.HasTech(tech.id);
        const std::optional<std::string> block = rules.research.ResearchBlock(tech);
        UiSkin::Paper(Rect(x, y, w, 60), researched ? UiSkin::Card : UiSkin::PanelSoft);

        std::string title = "<b>" + tech.name + "</b>  ";
        if (!researched) title += UiSkin::Colored(fmt::format("{} 点", tech.cost), UiSkin::Accent);
        Gui::Label(Rect(x + 14, y + 4, w - 150, 24), title, Sized(researched ? UiSkin::InkBody : UiSkin::Rich, 15));

        std::string desc;
        if (researched) {
            desc = std::string(ResearchedInk) + tech.desc + "</color>";
        } else {
            // The plain shortage of points needs no note: the button already says the tech is out of reach.
            const bool onlyPoints = block && *block == fmt::format("科技点不够（{}）", tech.cost);
            desc = UiSkin::Colored(tech.desc + (block && !onlyPoints ? "　（" + *block + "）" : ""), UiSkin::TextSoft);
        }
        GuiStyle descStyle = Sized(UiSkin::Rich, 12);
        descStyle.wordWrap = true;
        Gui::Label(Rect(x + 14, y + 30, w - 150, 26), desc, descStyle);

        if (researched) {
            Gui::Label(Rect(x + w - 100, y + 18, 90, 24), "已研究 ✓", Sized(UiSkin::InkBody, 14));
            continue;
        }
        // Puts back the value found here rather than true, so that a panel drawn while the whole
        // interface is disabled stays disabled after this button.
        const bool wasEnabled = Gui::enabled;
        Gui::enabled = wasEnabled && !block;
        if (UiAnim::Button(Rect(x + w - 124, y + 10, 112, 40), block ? "未满足" : "研究", UiSkin::ButtonGold))
            rules.Research(tech);
        Gui::enabled = wasEnabled;
    }
}
