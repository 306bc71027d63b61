/*
 * Drives the perk, chest and arrival screens with made-up time, keys and pointer events, and
 * checks which action runs and when. A click starts an exit in ChoiceCardOutro, and the stored
 * action runs from Tick once the exit's time is over; a perk key skips the exit and acts at once.
 * Nothing moves unless a test advances Time, so frames are stepped by hand. A second fixture runs
 * the perk keys beside a real build tool to see that one press is not used twice.
 */
#include "defence/relics/relic_definition.h"
#include "defence/towers/perk_def.h"
#include "engine/core/time.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/input/input.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_fixture.h"
#include "ui/hud/choice_card_arrival.h"
#include "ui/hud/choice_card_chest.h"
#include "ui/hud/choice_card_layout.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/choice_card_perk.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60;

// The key's name travels in the event's text, and a press is the default; a release has to be
// asked for.
InputEvent Key(std::string name, InputEvent::Type type = InputEvent::Type::KeyDown) {
    InputEvent e;
    e.type = type;
    e.text = std::move(name);
    return e;
}

// One frame of the keyboard with these keys going down.
void KeyFrame(const std::vector<std::string>& down) {
    // The new input frame begins before the keys are applied, so they count as pressed in this
    // frame. With an empty list it is a frame in which no key goes down.
    Time::Advance(Frame);
    Input::BeginFrame();
    for (const std::string& k : down) Input::Apply(Key(k));
}

// The picks point at these definitions, so a Perks object must outlive every offer made from it.
struct Perks {
    PerkDef a{"强弓", PerkCategory::Projectiles, TowerType::Single, PerkEffect::Damage, {0.2f, 0.3f, 0.5f}, "伤害 +{0}",
              true};
    PerkDef b{"速射", PerkCategory::Stats, TowerType::Single, PerkEffect::Damage, {0.1f, 0.2f, 0.3f}, "攻速 +{0}",
              true};
    PerkDef c{"鹰眼", PerkCategory::Trait, TowerType::Single, PerkEffect::Damage, {1, 2, 3}, "射程 +{0}", false};

    // Gives the first n of three picks, one of each tier. Picks(2) leaves strong bow and quick
    // fire, so the third key has nothing to choose. Above 3 the list would be filled up with empty
    // picks.
    std::vector<PerkPick> Picks(int n) const {
        std::vector<PerkPick> all{{&a, PerkTier::Silver}, {&b, PerkTier::Gold}, {&c, PerkTier::Rainbow}};
        all.resize(static_cast<std::size_t>(n));
        return all;
    }
};

class ChoiceCardTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        Input::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();
        frame.W = 800;
        frame.H = 600;
        frame.barTop = 588;
    }
    void TearDown() override {
        Input::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }

    // One GUI frame of the perk screen with these pointer events.
    void PerkFrame(const ChoiceCardPerk::Offer& offer, const std::vector<GuiEvent>& events = {}) {
        Time::Advance(Frame);
        UiTap::Advance();
        // Events are fed before the frame runs, so the screen drawn in it is the one that handles
        // them.
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { ChoiceCardPerk::Draw(frame, outro, offer); });
    }
    // Press and release fall in two frames, as with a real pointer. The move comes first so that
    // the button is already under the pointer when it goes down.
    void Click(const ChoiceCardPerk::Offer& offer, Vec2 at) {
        PerkFrame(offer, {GuiEvent::PointerMove(at), GuiEvent::PointerDown(at)});
        PerkFrame(offer, {GuiEvent::PointerUp(at)});
    }

    TooltipFrame frame;
    ChoiceCardOutro outro;
    Perks perks;
};

}  // namespace

TEST_F(ChoiceCardTest, AnExitRunsItsActionOnceAfterItsTimeAndRefusesASecondStart) {
    int first = 0;
    int second = 0;
    EXPECT_TRUE(outro.Begin("chest", 1, [&] { ++first; }));
    EXPECT_FALSE(outro.Begin("perk", 0, [&] { ++second; })) << "one exit at a time";
    // Progress is asked for by screen: the refused perk exit leaves that screen at 0 while the
    // chest's runs.
    EXPECT_EQ(outro.K("perk"), 0);

    // At 0.15 s the exit is half way. The later step brings the total to 0.31 s, just past its
    // end.
    Time::Advance(0.15f);
    outro.Tick();
    EXPECT_NEAR(outro.K("chest"), 0.5f, 1e-4f);
    EXPECT_EQ(first, 0) << "the pick waits for the exit";
    Time::Advance(0.16f);
    // Ticked twice on purpose: the second tick must find nothing left to run.
    outro.Tick();
    outro.Tick();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(outro.Running());
    EXPECT_EQ(outro.Index(), -1);
    EXPECT_EQ(second, 0);
}

TEST_F(ChoiceCardTest, CardsShrinkToFitAndThePickedOneSwellsWhileTheOthersLeave) {
    const ChoiceCardLayout wide(1000, 700, outro);
    // An age in seconds long enough for the entrance to be over, so the rectangles below are the
    // cards at rest.
    const float settled = 2;
    // Five cards of 240 do not fit into 1000. With 40 kept free at the sides and four gaps of 22,
    // each gets (1000 - 40 - 88) / 5 = 174.4. Two cards need only 502 and keep their full width.
    EXPECT_NEAR(wide.CardRect("arrival", 0, 5, 240, 260, 22, 0, settled).rect.width, 174.4f, 1e-3f);
    EXPECT_FLOAT_EQ(wide.CardRect("arrival", 0, 2, 240, 260, 22, 0, settled).rect.width, 240);

    const auto before = wide.CardRect("chest", 0, 3, 250, 310, 26, 20, settled);
    // At an age of 0.12 the first card is still at the very start of its entrance: unseen and at
    // its lowest point.
    const auto starting = wide.CardRect("chest", 0, 3, 250, 310, 26, 20, 0.12f);
    EXPECT_FLOAT_EQ(starting.rect.y - before.rect.y, 160) << "a card rises from 160 below";
    EXPECT_FLOAT_EQ(starting.alpha, 0);

    outro.Begin("chest", 1, nullptr);
    // Time reaches the exit's end but Tick is not called, so the exit stays in place and its final
    // values can be read.
    Time::Advance(ChoiceCardOutro::OutroTime);
    // The layout was made before the exit began and still shows it, so it looks at the outro
    // itself and not at a copy.
    const auto picked = wide.CardRect("chest", 1, 3, 250, 310, 26, 20, settled);
    const auto other = wide.CardRect("chest", 0, 3, 250, 310, 26, 20, settled);
    EXPECT_NEAR(picked.scale, 1.08f, 1e-5f);
    EXPECT_FLOAT_EQ(picked.alpha, 1);
    EXPECT_FLOAT_EQ(other.alpha, 0);
    EXPECT_FLOAT_EQ(other.rect.y - before.rect.y, 50);
    EXPECT_FLOAT_EQ(other.scale, 1);
    EXPECT_FLOAT_EQ(wide.CardRect("arrival", 0, 3, 240, 260, 22, 0, settled).alpha, 1)
        << "another screen's cards are not leaving";

    outro.Clear();
    // Index -1 means that no single card was picked, so every row both swells and fades.
    outro.Begin("arrival", -1, nullptr);
    Time::Advance(ChoiceCardOutro::OutroTime);
    // Rows leave sideways where cards sink: this one ends 60 to the right of its resting x of 16,
    // at 76.
    const auto row = wide.RowRect("arrival", 2, 3, 132, 12, settled);
    EXPECT_NEAR(row.scale, 1.05f, 1e-5f) << "the whole set grows";
    EXPECT_FLOAT_EQ(row.alpha, 0) << "and leaves";
    EXPECT_FLOAT_EQ(row.rect.x, 16 + 60);
}

TEST_F(ChoiceCardTest, AnArrivalNeverTakesInMoreThanThereAreBeds) {
    ChoiceCardArrival::Offer offer;
    // The last field says whether the candidate has been accepted: the first has, the second has
    // not.
    offer.candidates = {{"阿汐", {}, true}, {"", {}, false}};
    offer.baseHousing = 2;
    struct Case {
        int free, accepted, candidate;
        bool exit, enabled;
    };
    // What counts is the beds left, free minus accepted. With 2 free and 1 accepted, one more may
    // come; with 1 and 1 a new one may not, but the one already accepted can still be taken back.
    // A running exit blocks every toggle, and candidate 5 is past the end of a list of two.
    const Case cases[] = {
        {2, 1, 1, false, true},  {1, 1, 1, false, false}, {1, 1, 0, false, true},
        {0, 0, 1, false, false}, {2, 1, 1, true, false},  {2, 1, 5, false, false},
    };
    for (const Case& c : cases) {
        offer.freeHousing = c.free;
        offer.acceptedCount = c.accepted;
        EXPECT_EQ(ChoiceCardArrival::ToggleEnabled(offer, c.candidate, c.exit), c.enabled)
            << "free " << c.free << ", accepted " << c.accepted << ", candidate " << c.candidate;
    }
    offer.freeHousing = 0;
    offer.acceptedCount = 0;
    EXPECT_EQ(UiSkin::StripColorTags(ChoiceCardArrival::Subtitle(offer, false)),
              "没有空住房了：建造住屋才能收留更多人");
    EXPECT_EQ(ChoiceCardArrival::ConfirmText(offer), "确定（收留 0 人）");
    // Three free beds less one accepted leave the 2 of 3 in the text. The flag in the second call
    // selects the shorter text, without the beacon's own beds.
    offer.freeHousing = 3;
    offer.acceptedCount = 1;
    EXPECT_EQ(UiSkin::StripColorTags(ChoiceCardArrival::Subtitle(offer, false)),
              "住房剩余 <b>2</b> / 3（灯塔可住 2 人，每座住屋 +2）");
    EXPECT_EQ(UiSkin::StripColorTags(ChoiceCardArrival::Subtitle(offer, true)), "住房剩余 <b>2</b> / 3（每座住屋 +2）");
}

TEST_F(ChoiceCardTest, ThePerkScreenNamesAGoneTowerAndHintsTheKeysOnlyInLandscape) {
    // An offer without a tower name, as when the tower is gone, falls back to the general word for
    // a tower in its title.
    ChoiceCardPerk::Offer offer;
    EXPECT_EQ(ChoiceCardPerk::Title(offer), "防御塔 升级");
    offer.towerName = "弩塔 #2";
    EXPECT_EQ(ChoiceCardPerk::Title(offer), "弩塔 #2 升级");
    EXPECT_EQ(ChoiceCardPerk::Subtitle(true).find("1 / 2 / 3"), std::string::npos);
    EXPECT_NE(ChoiceCardPerk::Subtitle(false).find("1 / 2 / 3"), std::string::npos);
    EXPECT_EQ(ChoiceCardPerk::CategoryIcon(PerkCategory::Projectiles), "perk_cat_projectiles");
    EXPECT_STREQ(ChoiceCardPerk::CategoryGlyph(PerkCategory::Trait), "特");

    ChoiceCardChest::Offer chest;
    const RelicDefinition relic{};
    EXPECT_TRUE(ChoiceCardChest::SynergyText(chest, relic).empty()) << "no relic inventory, no synergy line";
}

TEST_F(ChoiceCardTest, PerkKeysPickAtOnceButWaitForTheLedgerAndForAnExit) {
    struct Case {
        const char* what;
        bool open, ledger, exit;
        std::vector<std::string> keys;
        int picks;
        int chosen;
    };
    // With two digits down in one frame the lowest pick wins, whatever the order of the presses: 3
    // and 1 choose index 0. A digit beyond the picks, an open ledger, a running exit or a closed
    // offer must leave chosen at -1.
    const Case cases[] = {
        {"a key picks at once", true, false, false, {"2"}, 3, 1},
        {"the first of the keys", true, false, false, {"3", "1"}, 3, 0},
        {"no such pick", true, false, false, {"3"}, 2, -1},
        {"the ledger is open", true, true, false, {"1"}, 3, -1},
        {"an exit runs", true, false, true, {"1"}, 3, -1},
        {"no choice is open", false, false, false, {"1"}, 3, -1},
        {"another key", true, false, false, {"4"}, 3, -1},
    };
    for (const Case& c : cases) {
        // Each case has its own outro, so an exit begun for one does not block the next.
        ChoiceCardOutro exit;
        if (c.exit) exit.Begin(ChoiceCardPerk::Key, 2, nullptr);
        int chosen = -1;
        ChoiceCardPerk::Offer offer;
        offer.open = c.open;
        offer.picks = perks.Picks(c.picks);
        offer.choose = [&](int i) { chosen = i; };
        KeyFrame(c.keys);
        const bool used = ChoiceCardPerk::HandleKeys(offer, exit, c.ledger);
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_EQ(used, c.chosen >= 0) << c.what;
        // The key is looked up by the chosen index, which is only valid when something was chosen.
        if (c.chosen >= 0) {
            EXPECT_TRUE(ChoiceCardPerk::KeyTaken(ChoiceCardPerk::Keys[c.chosen])) << c.what;
            // An empty frame passes, after which the digit is no longer marked as taken and is
            // free for others.
            KeyFrame({});
            EXPECT_FALSE(ChoiceCardPerk::KeyTaken(ChoiceCardPerk::Keys[c.chosen])) << "only for its frame";
        }
    }
}

TEST_F(ChoiceCardTest, AClickedCardLocksTheScreenAndItsKeysUntilItsPickHasRun) {
    std::vector<int> chosen;
    ChoiceCardPerk::Offer offer;
    offer.open = true;
    offer.towerName = "弩塔";
    offer.picks = perks.Picks(3);
    offer.choose = [&](int i) { chosen.push_back(i); };
    // 90 frames, or 1.5 seconds, let the cards come to rest before they are clicked.
    for (int i = 0; i < 90; ++i) PerkFrame(offer);

    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    // Repeats the measures of the perk screen's cards at a settled age. If the screen is drawn
    // with others, the clicks below may miss their buttons.
    const auto card = [&](int i) { return layout.CardRect(ChoiceCardPerk::Key, i, 3, 250, 300, 26, 20, 2).rect; };
    const auto pickButton = [&](int i) { return Vec2(card(i).Center().x, card(i).YMax() - 34); };
    Click(offer, pickButton(1));
    ASSERT_TRUE(outro.Running());
    EXPECT_EQ(outro.Index(), 1);
    EXPECT_TRUE(chosen.empty()) << "a click acts after the exit";

    // The layout reads the running exit, so this click aims at card 0 where it has moved to.
    // Neither it nor the key may replace the exit already begun.
    Click(offer, pickButton(0));
    KeyFrame({"1"});
    EXPECT_FALSE(ChoiceCardPerk::HandleKeys(offer, outro, false)) << "the keys wait during the exit";
    // Only about three frames, or 0.05 s, have passed since the exit began, so this tick is too
    // early to run the pick.
    outro.Tick();
    EXPECT_TRUE(chosen.empty());

    Time::Advance(ChoiceCardOutro::OutroTime + Frame);
    outro.Tick();
    EXPECT_EQ(chosen, std::vector<int>{1}) << "only the clicked card's pick runs, once";
}

// Needs the island and its build tool, which the GUI fixture does not set up.
class PerkKeyPlacerTest : public BuildingFixture {};

TEST_F(PerkKeyPlacerTest, ADigitThatPickedAPerkDoesNotAlsoPickABuilding) {
    BuildingCatalog catalog;
    catalog.buildings = {mill, house};
    SceneObject& holder = World::CreateObject("Tool");
    holder.SetActive(false);
    auto& tool = holder.AddComponent<BuildingPlacer>();
    tool.catalog = &catalog;
    tool.bank = bank;
    holder.SetActive(true);
    Step();
    Rich();

    Perks perks;
    bool choiceOpen = true;
    int chosen = -1;
    ChoiceCardPerk::Offer offer;
    offer.open = true;
    offer.picks = perks.Picks(3);
    // Closes the choice in the same call that makes the pick, so by the time the build tool
    // updates no choice is open any more.
    offer.choose = [&](int i) {
        chosen = i;
        choiceOpen = false;
    };
    BuildingHooks::Scene().choiceOpen = [&] { return choiceOpen; };
    // This is what keeps the digit from the tool in that frame, since choiceOpen already answers
    // false by then.
    BuildingHooks::Scene().keyTaken = ChoiceCardPerk::KeyTaken;
    const ChoiceCardOutro outro;

    // The HUD's work may run before the build tool's in a frame: the perk closes, then the tool updates.
    const auto frameWith = [&](const std::vector<InputEvent>& events) {
        Time::Advance(Frame);
        Input::BeginFrame();
        for (const InputEvent& e : events) Input::Apply(e);
        ChoiceCardPerk::HandleKeys(offer, outro, false);
        // Follows the choice, so once it is closed the next press of 1 is not handled as a perk
        // key again.
        offer.open = choiceOpen;
        World::RunStarts();
        World::RunUpdates();
        World::EndFrame();
    };
    frameWith({Key("1")});
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(tool.Selected(), nullptr) << "the digit was the perk's";
    // The key is released first, so that the next event is a new press and not a key still held.
    frameWith({Key("1", InputEvent::Type::KeyUp)});
    frameWith({Key("1")});
    EXPECT_EQ(tool.Selected(), tool.Available().front()) << "a later press belongs to the build tool";
}

TEST_F(ChoiceCardTest, TheConfirmButtonLetsTheWholeArrivalLeaveBeforeItConfirms) {
    int confirmed = 0;
    ChoiceCardArrival::Offer offer;
    offer.open = true;
    offer.candidates = {{"阿汐", {}, true}, {"小雾", {}, false}};
    offer.freeHousing = 1;
    offer.acceptedCount = 1;
    offer.confirm = [&] { ++confirmed; };
    const auto pass = [&](const std::vector<GuiEvent>& events) {
        Time::Advance(Frame);
        UiTap::Advance();
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { ChoiceCardArrival::Draw(frame, outro, offer); });
    };
    for (int i = 0; i < 60; ++i) pass({});
    // The middle of the confirm button at 400 across and 300 + 130 + 28 + 27 = 485 down. It has to
    // follow the drawn layout, or no exit starts and the test stops at the assertion below.
    const Vec2 confirm(frame.W / 2, frame.H / 2 + 130 + 28 + 27);
    pass({GuiEvent::PointerMove(confirm), GuiEvent::PointerDown(confirm)});
    pass({GuiEvent::PointerUp(confirm)});
    ASSERT_TRUE(outro.Running());
    EXPECT_EQ(outro.Index(), -1) << "the whole set leaves";
    EXPECT_EQ(confirmed, 0);
    // One frame more than the exit takes, so that rounding cannot leave it just short of its end.
    Time::Advance(ChoiceCardOutro::OutroTime + Frame);
    outro.Tick();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ChoiceCardTest, AChestStillOpeningShowsItsLineAndNoCards) {
    ChoiceCardChest::Offer offer;
    offer.open = true;
    offer.openProgress = 0.5f;
    RelicDefinition relic;
    relic.displayName = "磨尖的弩矢";
    offer.choices = {&relic};
    // The bar after each text keeps neighbours apart, so a match cannot run across two of them.
    const auto texts = [&] {
        std::string all;
        for (const auto& t : Gui::Texts()) all += t.text + "|";
        return all;
    };
    Gui::RunFrame([&] { ChoiceCardChest::Draw(frame, outro, offer); });
    EXPECT_NE(texts().find("黎明宝箱开启中…"), std::string::npos);
    EXPECT_EQ(texts().find("磨尖的弩矢"), std::string::npos);
    offer.revealed = true;
    // A second of frames after the reveal gives the cards time to come in before the relic's name
    // is looked for.
    for (int i = 0; i < 60; ++i) {
        Time::Advance(Frame);
        Gui::RunFrame([&] { ChoiceCardChest::Draw(frame, outro, offer); });
    }
    EXPECT_NE(texts().find("磨尖的弩矢"), std::string::npos);
    EXPECT_EQ(texts().find("开启中"), std::string::npos);
}
