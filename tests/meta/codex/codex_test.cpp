/*
 * Feeds hand-made definitions to the codex page builders and compares the titles, subtitles and
 * body text that come out with literal strings. Tests about filing and order go through
 * `Codex::All` with a catalogue of pointers to local definitions; the others mostly call one
 * builder directly. `Codex::All` keeps its list until `Codex::Invalidate`, so a test that edits a
 * definition has to drop the cache before it looks again. The last two tests load the real data,
 * one to check each finished page and one to check how the catalogue file is read.
 */
#include "codex_fixture.h"
#include "engine/core/resources.h"
#include "engine/gui/rich_text.h"
#include "harbor/catalog/harbor_goods.h"
#include "meta/codex/codex_tabs.h"
#include "meta/codex/codex_text.h"

#include <fmt/core.h>

#include <fstream>

namespace {

// Fields not set here keep their defaults, and some reach the expected text: the attack of 5 and
// the 3 seconds in the shell on the 雾影 page are defaults of `EnemyDefinition`.
EnemyDefinition Monster(std::string id, std::string name, int night) {
    EnemyDefinition e;
    e.id = std::move(id);
    e.displayName = std::move(name);
    e.unlockNight = night;
    e.traitName = "怕光";
    return e;
}

// The cost and the limit of 3 are quoted word for word by the tower page test, so changing them
// here breaks it. Setting `tower` is what files the page under Towers; the mill below leaves it
// alone and lands under Buildings.
BuildingDefinition Tower(std::string id, std::string name) {
    BuildingDefinition b;
    b.id = std::move(id);
    b.displayName = std::move(name);
    b.tower = TowerType::Single;
    b.traitName = "连射";
    b.cost = {{ResourceType::Wood, 12}, {ResourceType::Stone, 4}};
    b.maxCount = 3;
    return b;
}

RelicDefinition Relic(std::string id, std::string name, RelicRarity rarity) {
    RelicDefinition r;
    r.id = std::move(id);
    r.displayName = std::move(name);
    r.rarity = rarity;
    return r;
}

// The cost of 3 is what the unlock text prints as 3 科技点.
HarborTechDef Tech(std::string id, std::string name, std::string branch, int chapter) {
    HarborTechDef t;
    t.id = std::move(id);
    t.name = std::move(name);
    t.branch = std::move(branch);
    t.chapter = chapter;
    t.cost = 3;
    return t;
}

}  // namespace

TEST_F(CodexTest, WithoutACatalogueOnlyTheFixedPagesRemain) {
    const auto& all = Codex::All(nullptr);
    // 24 mechanics pages and 25 questions; adding or removing a fixed page changes this sum and
    // the totals in the next test.
    ASSERT_EQ(all.size(), 49u);
    EXPECT_EQ(Titles(all, CodexTabs::Mechanics).size(), 24u);
    EXPECT_EQ(Titles(all, CodexTabs::Questions).size(), 25u);
    EXPECT_EQ(Find(all, "灯塔"), nullptr);  // The beacon page goes with the catalogue.
    // Nothing is registered, so the registered catalogue is none too.
    Codex::Invalidate();
    EXPECT_EQ(Codex::All().size(), 49u);
}

TEST_F(CodexTest, PagesAreFiledAndOrderedAsTheCatalogueSays) {
    // Two monsters share night 1, and the one with the later id is listed first. The expected
    // order 丙怪, 甲怪, 乙怪 therefore needs a sort by night that keeps ties in catalogue order instead
    // of sorting them by id.
    const EnemyDefinition late = Monster("enm_b", "乙怪", 3), tieFirst = Monster("enm_c", "丙怪", 1),
                          tieSecond = Monster("enm_a", "甲怪", 1);
    const BuildingDefinition crossbow = Tower("twr_crossbow", "弩塔"), bell = Tower("twr_bell", "钟塔");
    BuildingDefinition mill;
    mill.id = "bld_mill";
    mill.displayName = "磨坊";
    // The same idea for rarity: the legendary relic is listed first but must come last, and the
    // two common ones keep their listed order.
    const RelicDefinition legend = Relic("r1", "传说一", RelicRarity::Legendary),
                          common1 = Relic("r2", "普通一", RelicRarity::Common),
                          rare = Relic("r3", "稀有一", RelicRarity::Rare),
                          common2 = Relic("r4", "普通二", RelicRarity::Common);
    CodexCatalog catalog;
    // A null entry in a list is skipped, so these four pointers give three pages.
    catalog.enemies = {&late, nullptr, &tieFirst, &tieSecond};
    catalog.buildings = {&mill, &crossbow, nullptr, &bell};
    catalog.relics = {&legend, &common1, &rare, &common2};

    const auto& all = Codex::All(&catalog);
    EXPECT_EQ(Titles(all, CodexTabs::Monsters), (std::vector<std::string>{"丙怪", "甲怪", "乙怪"}));
    EXPECT_EQ(Titles(all, CodexTabs::Towers), (std::vector<std::string>{"弩塔", "钟塔"}));
    // The beacon page is not in the catalogue's list; the codex adds it itself, ahead of the
    // listed buildings.
    EXPECT_EQ(Titles(all, CodexTabs::Buildings), (std::vector<std::string>{"灯塔", "磨坊"}));
    EXPECT_EQ(Titles(all, CodexTabs::Relics), (std::vector<std::string>{"普通一", "普通二", "稀有一", "传说一"}));
    // `catalog.harbor` was never set, so the tab stays empty.
    EXPECT_TRUE(Titles(all, CodexTabs::Harbor).empty());
    // Generated pages come first, then the mechanics pages, then the questions.
    ASSERT_EQ(all.size(), 11u + 49u);
    // The generated pages number 3 monsters + 2 towers + 2 buildings (beacon included) + 4 relics
    // = 11, so index 11 is the first mechanics page.
    EXPECT_EQ(all[11].title, "一局怎么玩");
    EXPECT_EQ(all.back().title, "怎么暂停？");
    // The cache holds until it is dropped.
    EXPECT_EQ(&Codex::All(nullptr), &all);
    // A fresh build from a null catalogue would have 49 pages. Getting 60 shows that the argument
    // is ignored while a list is cached.
    EXPECT_EQ(Codex::All(nullptr).size(), 60u);
}

TEST_F(CodexTest, AMonsterPageFollowsItsDefinition) {
    EnemyDefinition e = Monster("enm_wisp", "雾影", 2);
    e.maxHealth = 45;
    // 1.25 is exact in binary, and the page shows 1.3, so a half is rounded up; plain `.1f`
    // formatting would round it to the even digit and print 1.2.
    e.moveSpeed = 1.25f;
    e.attackInterval = 1.3f;
    e.armor = 0.5f;
    e.shellAt = 0.5f;
    // This is the share taken away, while the page prints what is left: 1 - 0.85 = 15%.
    e.shellReduction = 0.85f;
    CodexCatalog catalog;
    catalog.enemies = {&e};
    // Copied out of the cached list, so the page stays usable after the list is dropped below.
    CodexEntry page = *Find(Codex::All(&catalog), "雾影");
    EXPECT_TRUE(Has(page.body, "血量 45（每过一夜更耐打）　速度 1.3　攻击 5 / 1.3 秒")) << page.body;
    EXPECT_TRUE(Has(page.body, "护甲 50%："));
    EXPECT_TRUE(Has(page.body, "血量低于 50% 时缩壳 3 秒：普通攻击只剩 15%，不移动"));
    EXPECT_EQ(page.subtitle, "怕光 · 第 2 夜出现");
    EXPECT_EQ(page.keywords, "enm_wisp 敌人 怪物 怕光");
    EXPECT_EQ(page.glyph, "雾");

    // The catalogue points at `e`, so the edit needs no new catalogue, only a rebuild.
    e.maxHealth = 80;
    e.armor = 0;
    // Without this the second lookup would return the cached page, still with 45 health and its
    // armour line.
    Codex::Invalidate();
    page = *Find(Codex::All(&catalog), "雾影");
    EXPECT_TRUE(Has(page.body, "血量 80（")) << page.body;
    EXPECT_FALSE(Has(page.body, "护甲"));
}

TEST_F(CodexTest, AMonsterHasALightLineOnlyWhenLightChangesItsDamage) {
    struct Case {
        float vulnerability, darkResist;
        const char* line;  // Empty: no light line at all.
    };
    // A vulnerability of 1 with no resistance is neutral and gives no line. A factor below 1 still
    // gets one, rounded to a single decimal: 0.75 becomes ×0.8.
    for (const Case& c : {Case{1, 0, ""}, Case{1.5f, 0.5f, "没被照亮时伤害 -50%；被照亮时 ×1.5"},
                          Case{1.5f, 0, "被照亮时受到伤害 ×1.5"}, Case{0.75f, 0, "被照亮时受到伤害 ×0.8"}}) {
        EnemyDefinition e = Monster("enm_x", "怪", 1);
        e.lightVulnerability = c.vulnerability;
        e.darkResist = c.darkResist;
        const std::string body = Codex::Enemy(e).body;
        if (*c.line) {
            EXPECT_TRUE(Has(body, c.line)) << body;
        } else {
            // All three non-empty expectations contain this phrase, so its absence stands for the
            // whole line being absent.
            EXPECT_FALSE(Has(body, "被照亮时")) << body;
        }
    }
}

TEST_F(CodexTest, ATowerPageShowsHowTheHarborUnlocksIt) {
    HarborCatalog harbor;
    HarborTechDef lens = Tech("lens", "透镜", "军械", 3);
    lens.unlockTower = "twr_lens";
    lens.towerNeedsBlueprint = true;
    harbor.techs = {lens};
    const BuildingDefinition crossbow = Tower("twr_crossbow", "弩塔"), lensTower = Tower("twr_lens", "透镜塔"),
                             harpoon = Tower("twr_harpoon", "捕鲸叉炮"), odd = Tower("twr_odd", "怪塔");

    // The four towers take the four possible answers: owned from the start, unlocked by a tech,
    // found only as a blueprint, and a dash for a tower that none of these covers.
    EXPECT_EQ(Codex::UnlockText(crossbow, &harbor), "一开始就有");
    EXPECT_EQ(Codex::UnlockText(lensTower, &harbor),
              "在雾湾港书记屋研究「透镜」（3 科技点，第 3 章），还要出海带回它的蓝图");
    EXPECT_EQ(Codex::UnlockText(harpoon, &harbor), "只能出海探险带回蓝图（守得越久越容易拿到）");
    EXPECT_EQ(Codex::UnlockText(odd, &harbor), "—");
    // Without a harbor catalogue only the blueprint list is left to tell.
    EXPECT_EQ(Codex::UnlockText(lensTower, nullptr), "只能出海探险带回蓝图（守得越久越容易拿到）");

    CodexEntry page = Codex::Tower(lensTower, &harbor);
    EXPECT_TRUE(page.locked);
    EXPECT_EQ(page.subtitle, "连射 · 未解锁");
    EXPECT_TRUE(Has(page.body, "还要出海带回它的蓝图　<color=#E58F7A>未解锁</color>"));
    EXPECT_TRUE(Has(page.body, "造价 木材 12 石料 4（场上每多一座塔，下一座贵 25%）"));
    EXPECT_TRUE(Has(page.body, "数量上限：一局最多 3 座"));

    // The builder is called with the same arguments before and after this line, so the locked
    // state can only come from `save`. Calling `Codex::Tower` directly also avoids the cache.
    save.unlockedTowers = {"twr_lens"};
    page = Codex::Tower(lensTower, &harbor);
    EXPECT_FALSE(page.locked);
    EXPECT_EQ(page.subtitle, "连射 · 已解锁");
    EXPECT_TRUE(Has(page.body, "<color=#9BD48A>✓ 已解锁</color>"));
    EXPECT_EQ(page.icon, "build_twr_lens");
}

TEST_F(CodexTest, ARunBuildingPageNamesItsTerrainsAndOutput) {
    BuildingDefinition b;
    b.id = "bld_lumbermill";
    b.displayName = "伐木场";
    b.produces = true;
    b.output = ResourceType::Wood;
    b.baseAmount = 2;
    b.interval = 8;
    b.bonusTerrain = TerrainType::Forest;
    b.bonusPerTile = 1;
    b.maxCount = 4;
    b.allowedTerrain = {TerrainType::Sand, TerrainType::Grass};
    const CodexEntry page = Codex::Building(b);
    EXPECT_TRUE(Has(page.body, "每 8 秒产出 2 木材，周围每有一格森林 +1")) << page.body;
    EXPECT_TRUE(Has(page.body, "只能建在：沙滩 / 草地，而且要在灯光里"));
    EXPECT_TRUE(Has(page.body, "　一局最多 4 座"));
    EXPECT_EQ(page.subtitle, "产出木材");

    // `output` and `interval` stay set, yet the subtitle turns to housing: `produces` alone
    // decides whether the output counts.
    b.produces = false;
    b.housing = 2;
    EXPECT_EQ(Codex::Building(b).subtitle, "住房");
    EXPECT_TRUE(Has(Codex::Building(b).body, "住房 +2（能收留更多幸存者）"));
}

TEST_F(CodexTest, HarborPagesListGoodsBuildingsAndResearchBranches) {
    HarborCatalog harbor;
    harbor.importMarkup = 1.35f;
    // Listed out of chapter order and with another branch in between, so the test sees both the
    // grouping by branch and the sorting inside one.
    HarborTechDef late = Tech("late", "后研", "生产", 3), early = Tech("early", "先研", "生产", 1),
                  cart = Tech("cart", "手推车", "物流", 1);
    late.prereq = "gone";  // Unknown: an empty name inside the brackets.
    harbor.techs = {late, cart, early};
    HarborBuildingDef bakery;
    bakery.id = "bakery";
    bakery.name = "面包房";
    bakery.produces = true;
    bakery.output = HarborGood::Bread;
    bakery.inputs = {{HarborGood::Wheat, 2}};
    bakery.cost = {{HarborGood::Wood, 6}};
    bakery.gold = 20;
    // The building holds the tech's id, but its page prints the tech's name, 先研. The chapter shown
    // is the building's own 2, not the tech's 1.
    bakery.tech = "early";
    bakery.chapter = 2;
    HarborBuildingDef mine;
    mine.id = "mine";
    mine.name = "铁矿场";
    mine.need = HarborNeed::Deposit;
    mine.deposit = HarborDeposit::Iron;
    harbor.buildings = {bakery, mine};

    std::vector<CodexEntry> pages;
    Codex::AddHarbor(harbor, pages);
    // One goods page, two buildings, and one page for each of the two branches, in that order.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0].title, "货物与价格");
    EXPECT_EQ(std::ranges::count(pages[0].body, '\n'), 1 + 23 + 2);  // Heading, 24 goods, the note.
    EXPECT_TRUE(Has(pages[0].body, "进口价 = 当前价 × 1.35 + 1。"));

    EXPECT_TRUE(Has(pages[1].body, "造价：木材 6 金币 20（从码头仓库扣）")) << pages[1].body;
    EXPECT_TRUE(Has(pages[1].body, "2 小麦 → 1 面包，每 10 秒"));
    EXPECT_TRUE(Has(pages[1].body, "　第 2 章，研究「先研」"));
    EXPECT_EQ(pages[1].subtitle, "产出面包 · 第 2 章");
    EXPECT_EQ(pages[1].icon, HarborGoods::Icon(HarborGood::Bread));
    EXPECT_TRUE(Has(pages[2].body, "只能建在铁矿矿脉上"));

    EXPECT_EQ(pages[3].title, "科技 · 生产");
    EXPECT_EQ(pages[3].subtitle, "2 项");
    EXPECT_LT(pages[3].body.find("先研"), pages[3].body.find("后研"));  // Chapter order.
    EXPECT_TRUE(Has(pages[3].body, " · 先研究「」"));
    EXPECT_EQ(pages[4].title, "科技 · 物流");
}

TEST_F(CodexTest, TheFoodTaxIsPrintedAsTheEconomyPaysIt) {
    const std::string paid =
        fmt::format("鱼 {}、面包 {}、奶酪 {}、蜜糖糕 {}", HarborGoods::FoodTax(HarborGood::Fish),
                    HarborGoods::FoodTax(HarborGood::Bread), HarborGoods::FoodTax(HarborGood::Cheese),
                    HarborGoods::FoodTax(HarborGood::Cake));
    std::vector<CodexEntry> pages;
    // Even an empty harbor catalogue yields the goods page, at index 0.
    Codex::AddHarbor(HarborCatalog{}, pages);
    EXPECT_TRUE(Has(pages[0].body, "食物交税：" + paid + "。")) << pages[0].body;
    // Kept in a variable because `workers` points into the list; searching a temporary would leave
    // it dangling.
    const auto mechanics = CodexText::Mechanics();
    const CodexEntry* workers = Find(mechanics, "港口：工人与居民");
    ASSERT_NE(workers, nullptr);
    EXPECT_TRUE(Has(workers->body, "小屋吃运来的食物交税：" + paid + "；花园")) << workers->body;
    // The checks above follow `FoodTax` wherever it goes; this one is fixed and fails if either
    // page gives bread a figure starting with 6.
    EXPECT_FALSE(Has(pages[0].body + workers->body, "面包 6"));
}

TEST_F(CodexTest, EveryTabIsFilledFromTheRealDataWithCleanPages) {
    const RealCodexData data;
    // Registering the catalogue is what lets `Codex::All()` find it without an argument. The copy
    // still points at records inside `data`, which must outlive it.
    Resources::Add(CodexCatalog::ResourcePath, std::make_shared<CodexCatalog>(data.codex));
    const auto& all = Codex::All();
    for (std::string_view tab : CodexTabs::All) EXPECT_FALSE(Codex::In(tab).empty()) << tab;
    EXPECT_EQ(Codex::In(CodexTabs::Monsters).size(), data.defence.monsters.monsters.size());
    // The one extra page is the beacon, which has no building definition.
    EXPECT_EQ(Codex::In(CodexTabs::Towers).size() + Codex::In(CodexTabs::Buildings).size(),
              data.buildings.buildings.size() + 1);
    EXPECT_EQ(Codex::In(CodexTabs::Relics).size(), data.defence.relics.relics.size());
    for (const CodexEntry& entry : all) {
        SCOPED_TRACE(entry.title);
        EXPECT_FALSE(entry.title.empty());
        EXPECT_FALSE(entry.subtitle.empty());
        EXPECT_FALSE(entry.glyph.empty());
        EXPECT_FALSE(entry.body.empty());
        // Broken markup would survive stripping; a placeholder left unfilled would show its braces.
        const std::string shown = RichText::Strip(entry.body) + RichText::Strip(entry.subtitle);
        EXPECT_FALSE(Has(shown, "<")) << shown;
        EXPECT_FALSE(Has(shown, "{")) << shown;
    }
    // The first test expects no registered catalogue, so this one must not be left behind for it.
    Resources::Remove(CodexCatalog::ResourcePath);
}

TEST_F(CodexTest, TheCatalogueFileRefersToDefinitionsByIdAndReportsUnknownOnes) {
    const RealCodexData data;
    EXPECT_EQ(data.codex.buildings.front(), &data.buildings.buildings.front());  // The same record, no copy.
    EXPECT_EQ(data.codex.harbor, &data.harbor);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oranthe_codex_catalog_test";
    std::filesystem::create_directories(folder);
    {
        // One known id, one unknown id and one unknown key. The stream is a temporary, so the file
        // is flushed and closed at the end of this statement, before `Read` opens it.
        std::ofstream(folder / "catalog.json") << R"({"enemies": ["enm_wisp", "enm_none"], "buildings": [],
            "relics": [], "harbor": false, "extra": 1})";
    }
    CodexCatalog read;
    const auto errors =
        CodexCatalog::Read(folder, data.defence.monsters, data.buildings, data.defence.relics, &data.harbor, read);
    // Done before the first assertion, so a failure below does not leave the folder on disk.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(errors.size(), 2u);
    std::string all = errors[0].ToString() + "\n" + errors[1].ToString();
    EXPECT_TRUE(Has(all, "$.extra")) << all;
    EXPECT_TRUE(Has(all, "catalog.json: $.enemies[1]: no definition has the id \"enm_none\"")) << all;
    // An unknown id is reported and left out, and the good entry beside it is still kept.
    EXPECT_EQ(read.enemies.size(), 1u);
    // A harbor was passed in, but `"harbor": false` in the file keeps it out of the catalogue.
    EXPECT_EQ(read.harbor, nullptr);
}
