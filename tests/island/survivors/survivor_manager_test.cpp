/*
 * Drives the survivor manager through whole days: boats and their candidates, dawn meals, jobs,
 * the assign mode, the pauses shared with other choices, and the returning heir. The fixture
 * supplies the world, clock, bank and catalog; the helpers here move the clock to the moment under
 * test and step frames so that the manager reacts. Choosing and assigning are asked through static
 * calls, so a test has to close one boat before it waits for the next. Some tests wire the scene
 * links themselves, because the behaviour they check lives in that wiring.
 */
#include "app/scene_links.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "island/run/health.h"
#include "island/terrain/top_down_camera.h"
#include "survivor_fixture.h"

#include <string>
#include <vector>

namespace {

using Type = InputEvent::Type;

InputEvent Key(std::string name) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.text = std::move(name);
    return e;
}

// The button matters for presses and releases; a move simply carries the default.
InputEvent Mouse(Type type, Vec2 position, MouseButton button = MouseButton::Left) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.button = button;
    return e;
}

// Adds to the shared fixture a boat on day 1, a second workplace that yields food, and helpers for
// boats, dawns and replacement managers.
class SurvivorManagerTest : public SurvivorFixture {
protected:
    void SetUp() override {
        SurvivorFixture::SetUp();
        catalog.firstArrivalDay = 1;
        // Copied after the base set-up, so both workplaces have the same figures and differ in id,
        // name and resource.
        fishery = mill;
        fishery.id = "test_fishery";
        fishery.displayName = "渔栈";
        fishery.output = ResourceType::Food;
    }
    void TearDown() override {
        // The HUD is reached through static calls, so it is reset here instead of being left to go
        // with the test's objects.
        GameHUD::Reset();
        SurvivorFixture::TearDown();
    }

    /// Puts the clock at the start of a day and runs it until a boat lands there or a second has passed.
    bool BoatOn(int day) {
        // Restarting the phase makes the wait independent of what ran before. If a choice is still
        // open, the loop takes no step and the answer is true at once, so confirm the earlier boat
        // first.
        Clock(day, DayPhase::Day);
        for (int i = 0; i < 10 && !SurvivorManager::IsChoosing(); ++i) Step();
        return SurvivorManager::IsChoosing();
    }

    std::vector<bool> Accepted() const {
        std::vector<bool> list;
        for (const SurvivorManager::Candidate& c : manager->Candidates()) list.push_back(c.accept);
        return list;
    }

    // Sets the food and then crosses one dawn. The clock is put back into the night of the current
    // day first, so calls can follow each other; the last step lets the manager see the new phase.
    void Dawn(int food) {
        bank->SetAll(std::vector<ResourceAmount>{{ResourceType::Food, food}});
        Clock(clock->Day(), DayPhase::Night, Night);
        clock->SkipPhase();
        Step();
    }

    /// A manager made afresh with these links, in place of the fixture's, after it has started.
    SurvivorManager& Fresh(SurvivorLinks links) {
        World::Destroy(*manager);
        // This frame lets the old manager go before the new one is created.
        Step();
        SurvivorManager& m = World::CreateObject("Other People").AddComponent<SurvivorManager>();
        // Everything has to be in place before the next step, because the manager starts in it and
        // reads its links then.
        m.catalog = &catalog;
        m.grid = grid;
        m.cycle = clock;
        m.corvane = beacon;
        m.floatingText = texts;
        m.links = std::move(links);
        // Tests and helpers go on through this pointer, so it must follow the replacement.
        manager = &m;
        Step();
        return m;
    }

    // A failed assertion here leaves this helper, not the calling test.
    static void Kill(Building& b) {
        Health* health = b.HealthOf();
        ASSERT_NE(health, nullptr);
        // One more than what is left kills whatever the building's health is.
        health->Damage(health->Current() + 1);
    }

    // The food twin of the mill, used to show that a trait limited to one resource leaves the
    // other alone.
    BuildingDefinition fishery;
};

TEST_F(SurvivorManagerTest, BoatsComeEveryOtherDayEightPercentIntoTheDayAndPauseTheGameUntilConfirmed) {
    // Ten names are enough for the three boats: 2 on the first day and at most 3 on each of the
    // others, 8 together.
    catalog.names = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    const bool due[] = {true, false, true, false, true};
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        Clock(day, DayPhase::Day);
        // Stops just short of the landing moment; BoatOn then starts the day again from its
        // beginning.
        Run(0.7f);
        EXPECT_FALSE(SurvivorManager::IsChoosing()) << "not before 8 % of the day";
        ASSERT_EQ(BoatOn(day), due[day - 1]);
        if (!due[day - 1]) continue;
        // The boat lands on the first frame at or past the moment, so the progress may overshoot
        // by about one frame.
        EXPECT_NEAR(clock->PhaseProgress(), catalog.arrivalAtProgress, 0.011f);
        const std::size_t count = manager->Candidates().size();
        if (day == 1)
            EXPECT_EQ(count, 2u);
        else
            EXPECT_TRUE(count >= 1 && count <= 3) << count;
        // A boat stops both the time scale and the day clock, and confirming has to release both.
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_TRUE(clock->Halted());
        EXPECT_EQ(manager->LastArrivalDay(), day);

        manager->ConfirmArrival();
        EXPECT_FALSE(manager->ArrivalOpen());
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(clock->Halted());
        Run(1);
        EXPECT_FALSE(SurvivorManager::IsChoosing()) << "one boat a day";
    }
}

TEST_F(SurvivorManagerTest, OnlyAsManyAsThereAreFreeBedsCanBeTakenInAndTheyLandOnTheNearestSand) {
    // Three candidates for two beds: one more than can be taken in.
    catalog.minCandidates = catalog.maxCandidates = 3;
    catalog.names = {"一", "二", "三", "四", "五", "六"};
    ASSERT_TRUE(BoatOn(3));
    EXPECT_EQ(manager->FreeHousing(), 2);
    // Candidates start out accepted in list order for as long as there are beds.
    EXPECT_EQ(Accepted(), (std::vector<bool>{true, true, false}));
    manager->ToggleCandidate(2);
    EXPECT_EQ(Accepted(), (std::vector<bool>{true, true, false})) << "no bed for a third";
    // Refusing the first frees its bed, so the third can now be accepted.
    manager->ToggleCandidate(0);
    manager->ToggleCandidate(2);
    EXPECT_EQ(Accepted(), (std::vector<bool>{false, true, true}));
    // An index past the end of the list is ignored.
    manager->ToggleCandidate(7);
    EXPECT_EQ(manager->AcceptedCount(), 2);

    manager->ConfirmArrival();
    ASSERT_EQ(manager->Survivors().size(), 2u);
    EXPECT_TRUE(TextShown("2 名幸存者上岸"));
    // Starts above any distance expected on the test island; the loop then finds how near to the
    // centre sand lies.
    int nearestSand = 99;
    for (HexTile* t : grid->TileList())
        if (t->Terrain() == TerrainType::Sand)
            nearestSand = std::min(nearestSand, HexCoord::Distance(t->Coord(), HexCoord::Zero));
    for (const Survivor* s : manager->Survivors()) {
        const HexTile* landed = grid->TryGetTile(grid->CoordAt(s->Owner().Position()));
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(landed->Terrain(), TerrainType::Sand);
        EXPECT_EQ(HexCoord::Distance(landed->Coord(), HexCoord::Zero), nearestSand);
    }

    // The beds are full: the next boat still comes, but nobody can be taken in until a house is built.
    ASSERT_TRUE(BoatOn(5));
    EXPECT_EQ(Accepted(), (std::vector<bool>{false, false, false}));
    manager->ToggleCandidate(0);
    EXPECT_EQ(manager->AcceptedCount(), 0);
    // The house goes up while the list is open, and the next toggle already counts its beds,
    // without a new boat.
    Build(house, FreeGrass());
    EXPECT_EQ(manager->Capacity(), catalog.baseHousing + house.housing);
    manager->ToggleCandidate(0);
    EXPECT_EQ(manager->AcceptedCount(), 1);
    // An empty text serves as a marker: if it is still the last item after confirming, no landing
    // was announced.
    texts->Spawn(Vec3(0), "", Color(1));
    manager->ToggleCandidate(0);
    manager->ConfirmArrival();
    EXPECT_EQ(manager->Survivors().size(), 2u);
    EXPECT_EQ(texts->Items().back().text, "") << "nobody landed, so nothing is said";
}

TEST_F(SurvivorManagerTest, ANameIsNeverOfferedTwiceAndAnEmptyPoolGivesNumberedStrangers) {
    catalog.minCandidates = catalog.maxCandidates = 2;
    ASSERT_TRUE(BoatOn(1));
    std::vector<std::string> first;
    for (const auto& c : manager->Candidates()) first.push_back(c.name);
    // The order on the boat is not fixed, so the names are sorted before comparing.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"铁锚", "阿汐"}));
    // Both were accepted from the start, so these toggles refuse them and nobody lands.
    manager->ToggleCandidate(0);
    manager->ToggleCandidate(1);
    manager->ConfirmArrival();

    ASSERT_TRUE(BoatOn(3));
    ASSERT_EQ(manager->Candidates().size(), 2u);
    // The number goes on from the names already used: two are gone, so the strangers are 3 and 4.
    EXPECT_EQ(manager->Candidates()[0].name, "无名者3") << "refused names stay used";
    EXPECT_EQ(manager->Candidates()[1].name, "无名者4");
}

TEST_F(SurvivorManagerTest, TraitsRollByKindAndFallBackWhenAKindRunsOut) {
    const TraitDefinition boonA = Trait("a", true, TraitEffect::ProductionPercent, 0.1f);
    const TraitDefinition boonB = Trait("b", true, TraitEffect::WorkSpeedPercent, 0.1f);
    const TraitDefinition flaw = Trait("c", false, TraitEffect::FoodUpkeep, 1);
    const struct {
        // Each case replaces the trait pool and pins the chances to 0 or 1, so the kind wanted by
        // each roll is certain and just the pick within the kind stays random.
        std::vector<TraitDefinition> pool;
        float firstPositive;
        float second;
        std::vector<std::vector<std::string>> allowed;  // the id sets a candidate may carry
    } cases[] = {
        // Always a flaw first, then always a second trait, a boon: one of each.
        {{boonA, flaw}, 0, 1, {{"c", "a"}}},
        // A flaw is wanted but there is none: any unused trait stands in, never the same one twice.
        {{boonA, boonB}, 0, 1, {{"a", "b"}, {"b", "a"}}},
        {{}, 1, 1, {{}}},
    };
    int day = 1;
    for (const auto& c : cases) {
        catalog.traits = c.pool;
        catalog.firstTraitPositiveChance = c.firstPositive;
        catalog.secondTraitChance = c.second;
        catalog.secondTraitPositiveChance = 1;
        ASSERT_TRUE(BoatOn(day));
        for (const SurvivorManager::Candidate& candidate : manager->Candidates()) {
            // The ids keep the order in which they were rolled, so "c", "a" also proves that the
            // flaw came first.
            std::vector<std::string> ids;
            for (const TraitDefinition& t : candidate.traits) ids.push_back(t.id);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), ids), c.allowed.end()) << ids.size();
        }
        manager->ConfirmArrival();
        // Boats come every other day, so the three cases use days 1, 3 and 5.
        day += 2;
    }
}

TEST_F(SurvivorManagerTest, DawnFeedsInListOrderAndTheHungryLeaveOnTheSecondHungryDawnInARow) {
    // One extra portion on top of the usual one: two people need 2 each and the third needs 1,
    // together 5.
    const TraitDefinition big = Trait("big", false, TraitEffect::FoodUpkeep, 1);
    Survivor& first = Person("一", {big});
    Survivor& second = Person("二", {big});
    Survivor& third = Person("三");
    Building& job = Build(mill, FreeGrass());
    // The one who will go hungry twice gets a job, so that leaving can be seen to free it.
    manager->Assign(&second, &job);
    EXPECT_EQ(manager->DailyFood(), 5);

    // Of 3 food the first eats 2; the second cannot be fed by the remaining 1 and takes nothing,
    // so the third gets it.
    Dawn(3);
    EXPECT_EQ(bank->Get(ResourceType::Food), 0);
    EXPECT_FALSE(first.Hungry());
    EXPECT_TRUE(second.Hungry()) << "a need of 2 is not met by the 1 left";
    EXPECT_EQ(second.HungryDays(), 1);
    EXPECT_FALSE(third.Hungry()) << "a smaller need later on still eats";
    EXPECT_TRUE(TextShown("食物不足，1 人挨饿"));

    // The first eats both. The second is hungry for the second dawn running and leaves, while the
    // third starts its count at 1. The message counts the one who left, hence 2.
    Dawn(2);
    EXPECT_FALSE(first.Hungry()) << "fed again";
    EXPECT_EQ(first.HungryDays(), 0);
    EXPECT_TRUE(third.Hungry());
    EXPECT_EQ(third.HungryDays(), 1);
    EXPECT_TRUE(TextShown("二 饿着肚子离开了"));
    EXPECT_TRUE(TextShown("食物不足，2 人挨饿"));
    EXPECT_EQ(job.Worker(), nullptr) << "the one who left gave up its job";
    const std::vector<Survivor*> left = manager->Survivors();
    EXPECT_EQ(left, (std::vector<Survivor*>{&first, &third}));
    // Leaving destroys the object as well as removing the entry from the list.
    EXPECT_EQ(World::Find("Survivor 二"), nullptr);

    // Needs are down to 2 + 1 = 3, so 5 feeds both.
    Dawn(5);
    EXPECT_FALSE(third.Hungry()) << "a fed dawn resets the count";
    EXPECT_EQ(manager->Survivors().size(), 2u);
}

TEST_F(SurvivorManagerTest, FoodUpkeepRoundsHalfToEvenAndNeverBelowNothing) {
    // The trait sum is rounded before the share of 1 is added: 0.5 rounds to 0 and gives 1, while
    // 1.5 and 2.5 both round to 2 and give 3. Rounding the total instead would turn 1.5 into 2.
    const struct {
        float upkeep;
        int need;
    } cases[] = {{0, 1}, {-1, 0}, {-3, 0}, {0.5f, 1}, {1.5f, 3}, {2.5f, 3}};
    int total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upkeep);
        Survivor& s = Person("x", {Trait("upkeep", c.upkeep < 0, TraitEffect::FoodUpkeep, c.upkeep)});
        EXPECT_EQ(manager->FoodNeed(s), c.need);
        total += c.need;
    }
    EXPECT_EQ(manager->DailyFood(), total);
    catalog.foodPerSurvivor = 2;
    // With a share of 2 each need rises by 1, except for the upkeep of -3: 2 - 3 is still below
    // zero and stays 0.
    EXPECT_EQ(manager->DailyFood(), 2 + 1 + 0 + 2 + 4 + 4);
    manager->catalog = nullptr;
    EXPECT_EQ(manager->Capacity(), SurvivorManager::NoCatalogHousing);
    EXPECT_EQ(manager->DailyFood(), total) << "without a catalog the share is 1";
}

TEST_F(SurvivorManagerTest, EachTraitEffectChangesOnlyWhatItNamesAtItsWorkersJob) {
    Building& wood = Build(mill, FreeGrass());
    Building& food = Build(fishery, FreeGrass());
    const int woodBase = wood.EffectiveOutput();
    const int foodBase = food.EffectiveOutput();
    ASSERT_EQ(woodBase, 2);
    // A flat bonus of 1 that is limited to food, so it should show at the fishery and not at the
    // mill.
    TraitDefinition fishing = Trait("fishing", true, TraitEffect::ProductionFlat, 1);
    fishing.limitToResource = true;
    fishing.resource = ResourceType::Food;

    // Both workplaces yield 2 and a manned one runs at 1.5. Half as much again gives 3; a speed
    // trait multiplies 1.5 by 1.3; at -0.95 the speed would drop to 0.075 and is held at the
    // slowest allowed.
    const struct {
        TraitDefinition trait;
        int wood;
        int food;
        float speed;
    } cases[] = {
        {Trait("pct", true, TraitEffect::ProductionPercent, 0.5f), 3, 3, 1.5f},
        {Trait("fast", true, TraitEffect::WorkSpeedPercent, 0.3f), 2, 2, 1.5f * 1.3f},
        {Trait("slow", false, TraitEffect::WorkSpeedPercent, -0.95f), 2, 2, Building::SlowestWork},
        {fishing, 2, 3, 1.5f},
        {Trait("flat", false, TraitEffect::ProductionFlat, -1), 1, 1, 1.5f},
        {Trait("dmg", true, TraitEffect::TowerDamagePercent, 0.25f), 2, 2, 1.5f},
        {Trait("rate", true, TraitEffect::TowerSpeedPercent, 0.2f), 2, 2, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trait.id);
        // Two bearers of the same trait work side by side, so one pass shows its effect on both
        // resources.
        Survivor& a = Person("a", {c.trait});
        Survivor& b = Person("b", {c.trait});
        manager->Assign(&a, &wood);
        manager->Assign(&b, &food);
        EXPECT_EQ(wood.EffectiveOutput(), c.wood);
        EXPECT_EQ(food.EffectiveOutput(), c.food);
        EXPECT_FLOAT_EQ(wood.WorkSpeed(), c.speed);
        // Towers read the sums without a resource filter, so a limited trait counts there too.
        EXPECT_FLOAT_EQ(a.Sum(c.trait.effect), c.trait.value);
        // Both jobs have to be empty again before the next row, or the base figures below would
        // not hold.
        manager->Unassign(&a);
        manager->Unassign(&b);
        EXPECT_EQ(wood.EffectiveOutput(), woodBase) << "off the job the trait does nothing";
        EXPECT_EQ(food.EffectiveOutput(), foodBase);
    }

    // The night shift is a presence: only its bearer still counts at its job after dusk.
    Survivor& owl = Person("owl", {Trait("owl", true, TraitEffect::NightShift, 0)});
    // The trait's value is 0, so a check on the sum could not tell these two apart after dusk.
    Survivor& plain = Person("plain");
    manager->Assign(&owl, &wood);
    manager->Assign(&plain, &food);
    Clock(2, DayPhase::Night, Night);
    EXPECT_EQ(wood.ActiveWorker(), &owl);
    EXPECT_EQ(food.ActiveWorker(), nullptr);
    EXPECT_EQ(manager->FoodNeed(Person("glutton", {Trait("g", false, TraitEffect::FoodUpkeep, 1)})), 2);
}

TEST_F(SurvivorManagerTest, AssigningTakesTheBuildingsOldWorkerOffAndTheSurvivorOffItsOldJob) {
    Building& first = Build(mill, FreeGrass());
    Building& second = Build(tower, FreeGrass());
    Survivor& a = Person("阿汐");
    Survivor& b = Person("铁锚");
    manager->Assign(&a, &first);
    // The second worker pushes out the first, and both ends of the old link must be cleared.
    manager->Assign(&b, &first);
    EXPECT_EQ(a.Job(), nullptr);
    EXPECT_EQ(first.Worker(), &b);
    EXPECT_EQ(texts->Items().back().text, "铁锚 开始在磨坊工作");
    manager->Assign(&b, &second);
    EXPECT_EQ(first.Worker(), nullptr);
    EXPECT_EQ(second.Worker(), &b);
    manager->Unassign(&b);
    EXPECT_EQ(second.Worker(), nullptr);
    EXPECT_EQ(b.Job(), nullptr);
    // The building has no worker by now; the call shows that a missing survivor is accepted and
    // changes nothing.
    manager->Assign(nullptr, &first);
    EXPECT_EQ(first.Worker(), nullptr);

    Building& home = Build(house, FreeGrass());
    EXPECT_TRUE(SurvivorManager::CanEmploy(&first));
    EXPECT_TRUE(SurvivorManager::CanEmploy(&second)) << "towers take a worker";
    EXPECT_FALSE(SurvivorManager::CanEmploy(&home));
    EXPECT_FALSE(SurvivorManager::CanEmploy(nullptr));
    // No frame runs in between: a destroyed building is refused as soon as its health is gone.
    Kill(first);
    EXPECT_FALSE(SurvivorManager::CanEmploy(&first));
}

TEST_F(SurvivorManagerTest, AssignModeTakesAClickOnAWorkplaceRefusesOtherTilesAndEndsOnEscapeOrAQuickRightClick) {
    DeviceInfo device;
    // The device and the camera get the same size, so that projected points and mouse positions
    // share one scale.
    device.screenWidth = 1000;
    device.screenHeight = 1000;
    DeviceInfo::Set(device);
    const Camera& camera = AddTopDownCamera(1000, 1000);
    const auto screenOf = [&camera](const HexTile& tile) {
        // Aims at the top of the tile, since a ray through its base could meet a neighbour first.
        const Vec3 p = camera.WorldToScreenPoint(tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0));
        return Vec2(p.x, p.y);
    };
    HexTile& millTile = FreeGrass();
    // The mill is built before the next tile is asked for; otherwise the same free tile could come
    // back.
    Building& job = Build(mill, millTile);
    HexTile& homeTile = FreeGrass();
    Build(house, homeTile);
    Survivor& s = Person("阿汐");
    Step();

    placer->Select(&mill);
    manager->StartAssign(&s);
    EXPECT_TRUE(SurvivorManager::IsAssigning());
    EXPECT_EQ(placer->Selected(), nullptr) << "the build tool lets go";
    Step({Mouse(Type::MouseMove, screenOf(homeTile))});
    Step({Mouse(Type::MouseDown, screenOf(homeTile))});
    EXPECT_EQ(texts->Items().back().text, "只能分配到生产建筑或防御塔");
    EXPECT_TRUE(SurvivorManager::IsAssigning());
    // The button has to come up before it can be pressed again, and the pointer must be over the
    // mill by then.
    Step({Mouse(Type::MouseUp, screenOf(homeTile)), Mouse(Type::MouseMove, screenOf(millTile))});
    Step({Mouse(Type::MouseDown, screenOf(millTile))});
    EXPECT_EQ(s.Job(), &job);
    EXPECT_FALSE(SurvivorManager::IsAssigning());

    manager->StartAssign(&s);
    Step({Key("Escape")});
    EXPECT_FALSE(SurvivorManager::IsAssigning());

    manager->StartAssign(&s);
    // Both right clicks stay on one spot, so the time held is what tells them apart.
    Step({Mouse(Type::MouseDown, {500, 500}, MouseButton::Right)});
    Frames(3);
    Step({Mouse(Type::MouseUp, {500, 500}, MouseButton::Right)});
    EXPECT_TRUE(SurvivorManager::IsAssigning()) << "a held right button turns the camera, it does not cancel";
    Step({Mouse(Type::MouseDown, {500, 500}, MouseButton::Right)});
    Step({Mouse(Type::MouseUp, {500, 500}, MouseButton::Right)});
    EXPECT_FALSE(SurvivorManager::IsAssigning());
}

TEST_F(SurvivorManagerTest, ABoatWaitsForAPerkChoiceAndOnlyTheLastChoiceToCloseGivesTheGameItsTimeBack) {
    bool perkOpen = true;
    bool chestOpen = false;
    // The links read local flags by reference, so the test opens and closes other choices by
    // flipping a flag.
    manager->links.perkChoosing = [&perkOpen] { return perkOpen; };
    manager->links.chestChoosing = [&chestOpen] { return chestOpen; };
    SceneLinks::WireSurvivors(*manager);
    // The perk choice opened first, with the boat's moment already passed.
    Clock(1, DayPhase::Day, Day / 2);
    // The test plays the part of the perk choice, which stops both clocks itself and later starts
    // them again.
    Time::SetScale(0);
    clock->SetHalted(true);
    Frames(5);
    EXPECT_FALSE(SurvivorManager::IsChoosing()) << "the boat waits";
    perkOpen = false;
    Time::SetScale(1);
    clock->SetHalted(false);
    Step();
    ASSERT_TRUE(SurvivorManager::IsChoosing()) << "and lands the same day once the perk is picked";
    EXPECT_TRUE(GameHUD::ModalOpen());

    // Were another choice to come up over the boat, closing the boat leaves the game paused for it.
    chestOpen = true;
    // The chest still counts as open, so closing the boat must not restart either clock.
    manager->ConfirmArrival();
    EXPECT_FALSE(SurvivorManager::IsChoosing());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(clock->Halted());
}

TEST_F(SurvivorManagerTest, TheSceneHandsTheBuildingsTheCatalogsSpeedAndLetsAFallenBuildingReleaseItsWorker) {
    SceneLinks::WireSurvivors(*manager);
    // Set after the wiring, so the expected speed of 2 shows that the catalog is not copied at
    // that point.
    catalog.mannedSpeed = 2;
    Building& job = Build(mill, FreeGrass());
    Survivor& s = Person("阿汐");
    manager->Assign(&s, &job);
    EXPECT_FLOAT_EQ(job.WorkSpeed(), 2);
    // No step follows, so the release has to come from the wiring and not from the survivor's own
    // update.
    Kill(job);
    EXPECT_EQ(s.Job(), nullptr) << "at once, not on the survivor's next frame";
    EXPECT_EQ(job.Worker(), nullptr);
    manager->StartAssign(&s);
    EXPECT_TRUE(BuildingHooks::Scene().choiceOpen()) << "build mode stands down while assigning";
}

TEST_F(SurvivorManagerTest, TheHeirReturnsBesideTheBeaconUnlessACheckpointBringsItBack) {
    catalog.firstArrivalDay = NoBoat;
    // Counts how often the stored heir is asked for, which an empty survivor list alone would not
    // reveal.
    int asked = 0;
    SurvivorLinks links;
    links.takeHeir = [&asked](std::string& name, std::vector<std::string>& ids) {
        ++asked;
        name = "老船长";
        // The catalog knows "boon" but not "gone".
        ids = {"gone", "boon"};
        return true;
    };
    std::string keptName;
    std::vector<std::string> keptIds;
    links.setHeir = [&](const std::string& name, const std::vector<std::string>& ids) {
        keptName = name;
        keptIds = ids;
    };
    SurvivorManager& m = Fresh(links);
    ASSERT_EQ(m.Survivors().size(), 1u);
    const Survivor& heir = *m.Survivors()[0];
    EXPECT_EQ(heir.DisplayName(), "老船长");
    EXPECT_EQ(heir.TraitIds(), (std::vector<std::string>{"boon"})) << "a trait the catalog lost is dropped";
    // The small tolerance leaves room for movement during the frame in which the manager started.
    EXPECT_NEAR(Math::DistanceXZ(heir.Owner().Position(), beacon->Position() + SurvivorManager::HeirOffset), 0, 0.15f);
    EXPECT_TRUE(TextShown("传承者 老船长 回到了灯塔"));
    m.ChooseHeir(&heir);
    EXPECT_EQ(keptName, "老船长");
    EXPECT_EQ(keptIds, (std::vector<std::string>{"boon"}));

    // Everything else stays the same, so the pending checkpoint alone keeps the heir away.
    links.checkpointPending = [] { return true; };
    SurvivorManager& resumed = Fresh(links);
    EXPECT_TRUE(resumed.Survivors().empty());
    EXPECT_EQ(asked, 1) << "the stored heir is not even taken";
}

}  // namespace
