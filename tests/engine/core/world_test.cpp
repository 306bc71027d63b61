/*
 * Checks the life of scene objects and components: creation, start, update, activity, lookup,
 * destruction, scene changes, poses and the GUI pass. Most tests attach Recorders, which write
 * each hook they receive to a shared journal, then run Frame and compare the order. Creation hooks
 * of active objects run at once, starts wait for the next frame, and Destroy and LoadScene wait
 * for EndFrame, while DestroyNow and LoadSceneNow act immediately. Tests therefore clear the
 * journal at the point from which they want to see events.
 */
#include "engine/core/world.h"

#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> journal;

/// Writes each hook it receives to the journal, under its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    int order = 0;
    // Lets a test act from inside a hook, for example to destroy another object in the middle of
    // an update pass. What it captures must live as long as it can still be called.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

    // Lower values update first. A test can set the order after AddComponent has returned, so the
    // value must not be taken for good at creation.
    int UpdateOrder() const override { return order; }

private:
    void OnCreate() override { journal.push_back(name + ".create"); }
    void OnStart() override { journal.push_back(name + ".start"); }
    void OnUpdate() override {
        journal.push_back(name + ".update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.push_back(name + ".disable"); }
    void OnDestroy() override {
        journal.push_back(name + ".destroy");
        if (onDestroy) onDestroy();
    }
};

// Joins the names with spaces in the order found, so one string comparison checks both the content
// and the order.
std::string NamesOf(const std::vector<Recorder*>& found) {
    std::string names;
    for (const Recorder* r : found) names += (names.empty() ? "" : " ") + r->name;
    return names;
}

void Frame() {
    World::RunStarts();
    World::RunUpdates();
    World::RunLateUpdates();
    // Deferred destruction and scene switches happen here, after all updates, so objects doomed in
    // a pass stay valid until the pass is over.
    World::EndFrame();
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        World::Clear();
    }
    void TearDown() override { World::Clear(); }
};

TEST_F(WorldTest, SceneCreatesEverythingBeforeStartingAnything) {
    World::RegisterScene("Two", [] {
        World::CreateObject("A").AddComponent<Recorder>("a");
        World::CreateObject("B").AddComponent<Recorder>("b");
    });
    World::LoadSceneNow("Two");
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(WorldTest, LowerUpdateOrderRunsFirstAndLaterComponentsStartBeforeTheirFirstUpdate) {
    World::RegisterScene("Order", [] {
        World::CreateObject("Late").AddComponent<Recorder>("late");
        // The order is still 0 when OnCreate runs and becomes -100 afterwards, yet the tap updates
        // before "late", which was created first.
        World::CreateObject("Tap").AddComponent<Recorder>("tap").order = -100;
    });
    World::LoadSceneNow("Order");
    Frame();
    journal.clear();
    // Outside a scene load the creation hook also runs inside AddComponent, but the start is left
    // to the next frame, where it comes before every update.
    World::CreateObject("New").AddComponent<Recorder>("new");
    EXPECT_EQ(journal, std::vector<std::string>{"new.create"});
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"new.create", "new.start", "tap.update", "late.update", "new.update"}));
}

TEST_F(WorldTest, AComponentWokenLateTakesItsPlaceAndOneDestroyedMidPassIsPassedBy) {
    auto& first = World::CreateObject("First").AddComponent<Recorder>("first");
    SceneObject& sleeper = World::CreateObject("Sleeper");
    sleeper.SetActive(false);
    // Added to an inactive object, this component gets no creation hook yet. Its create and start
    // appear in the journal only after SetActive(true) further down.
    sleeper.AddComponent<Recorder>("sleeper");
    SceneObject& doomed = World::CreateObject("Doomed");
    doomed.AddComponent<Recorder>("doomed");
    World::CreateObject("Last").AddComponent<Recorder>("last");
    for (int frame = 0; frame < 3; ++frame) Frame();
    journal.clear();

    sleeper.SetActive(true);
    // Runs inside the update pass: "doomed" is disabled and destroyed between two updates, and the
    // pass must go on without touching the deleted component. The sleeper takes the place its
    // creation gave it, between "first" and "last", and not the end of the list.
    first.onUpdate = [&] { World::DestroyNow(doomed); };
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.create", "sleeper.start", "first.update", "doomed.disable",
                                                 "doomed.destroy", "sleeper.update", "last.update"}));
    // The object is gone and the captured reference with it, so the callback must not run again in
    // the next frame.
    first.onUpdate = nullptr;
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "sleeper.update", "last.update"}));
}

TEST_F(WorldTest, DestroyIsDeferredAndHandlesEmptyAfterwards) {
    World::LoadSceneNow("Empty");
    SceneObject& target = World::CreateObject("Target");
    auto& victim = target.AddComponent<Recorder>("victim");
    auto& killer = World::CreateObject("Killer").AddComponent<Recorder>("killer");
    Handle<SceneObject> handle(target);
    // The target was created first and has already updated when the killer marks it. It then lives
    // until EndFrame, which also empties the handle.
    killer.onUpdate = [&] { World::Destroy(target); };
    Frame();
    (void)victim;
    EXPECT_FALSE(handle);
    EXPECT_EQ(World::Find("Target"), nullptr);
    // The victim updated first, then went at the end of the frame: disabled, then destroyed.
    EXPECT_EQ(journal.back(), "victim.destroy");
}

TEST_F(WorldTest, PersistentObjectsSurviveASceneSwitchAndOthersUnwind) {
    World::RegisterScene("First", [] {
        World::KeepAcrossScenes(World::CreateObject("Music"));
        World::CreateObject("Island");
    });
    World::RegisterScene("Second", [] {});
    World::LoadSceneNow("First");
    int unloads = 0;
    // Connected after "First" was loaded, so the count covers the switch to "Second" alone.
    Connection c = World::SceneUnloading.Connect([&] { ++unloads; });
    World::LoadScene("Second");
    EXPECT_NE(World::Find("Island"), nullptr);  // Deferred to the end of the frame.
    Frame();
    EXPECT_EQ(World::SceneName(), "Second");
    EXPECT_NE(World::Find("Music"), nullptr);
    EXPECT_EQ(World::Find("Island"), nullptr);
    EXPECT_EQ(unloads, 1);
    // The handler counts into a local variable, so it is taken off before that variable goes out
    // of scope.
    c.Disconnect();
}

TEST_F(WorldTest, ASceneGoesObjectByObjectAndWhatItsHandlersAddLivesOn) {
    SceneObject* keeper = nullptr;
    World::RegisterScene("Leaving", [&keeper] {
        keeper = &World::CreateObject("Keeper");
        World::KeepAcrossScenes(*keeper);
        keeper->AddComponent<Recorder>("kept");
        SceneObject& first = World::CreateObject("First");
        first.AddComponent<Recorder>("a1");
        first.CreateChild("Child").AddComponent<Recorder>("a2");
        World::CreateObject("Second").AddComponent<Recorder>("b");
    });
    World::RegisterScene("Next", [] {});
    World::LoadSceneNow("Leaving");
    Frame();

    std::vector<std::string> seen;
    // Each recorder notes which recorders can still be found at the moment it is destroyed. The
    // pointer is captured by value, as the loop variable changes; the list and the keeper are
    // shared by reference.
    for (Recorder* r : World::FindAll<Recorder>())
        r->onDestroy = [&seen, r, &keeper] {
            seen.push_back(r->name + ": " + NamesOf(World::FindAll<Recorder>()));
            // The newcomer may well take the memory of a recorder deleted a moment ago.
            if (r->name == "b") keeper->AddComponent<Recorder>("newcomer");
        };
    // The first object goes with its child before the second one is touched: a1 and a2 both still
    // see "b" but not each other. When "b" goes, only "kept" is left, and the component added at
    // that moment must survive the switch.
    World::LoadSceneNow("Next");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1: kept b", "a2: kept b", "b: kept"}))
        << "a dying object's components are not found, nor those of one already gone";
    EXPECT_EQ(NamesOf(World::FindAll<Recorder>()), "kept newcomer");
    journal.clear();
    Frame();
    // The newcomer's creation was in the part of the journal just cleared. It still needs its
    // start, while "kept" was started long ago and only updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"newcomer.start", "kept.update", "newcomer.update"}));
    // These two live until TearDown clears the world, by which time the locals captured by the
    // handlers no longer exist.
    for (Recorder* r : World::FindAll<Recorder>()) r->onDestroy = nullptr;
}

TEST_F(WorldTest, LookupByPathAndByTypeHonoursTheActiveAndEnabledFlags) {
    SceneObject& island = World::CreateObject("Island");
    SceneObject& tile = island.CreateChild("Tiles").CreateChild("Tile 3");
    auto& onTile = tile.AddComponent<Recorder>("tile");
    auto& onIsland = island.AddComponent<Recorder>("island");
    EXPECT_EQ(World::Find("Island/Tiles/Tile 3"), &tile);
    EXPECT_EQ(World::Find("Island/Nowhere"), nullptr);
    EXPECT_EQ(World::Find("Tiles"), nullptr) << "a path starts at the top";
    EXPECT_EQ(island.FindDeep("Tile 3"), &tile);

    // The tile's component comes first because it was added first, although its object lies deeper
    // in the tree.
    EXPECT_EQ(World::FindAll<Recorder>(), (std::vector<Recorder*>{&onTile, &onIsland}));
    island.Find("Tiles")->SetActive(false);
    EXPECT_FALSE(tile.ActiveInHierarchy()) << "a child of an inactive object is inactive too";
    EXPECT_TRUE(tile.ActiveSelf());
    // The two are now hidden for different reasons: one has an inactive object above it, the other
    // is disabled itself while its object stays active. Passing true to FindAll brings both back.
    onIsland.SetEnabled(false);
    EXPECT_TRUE(World::FindAll<Recorder>().empty());
    EXPECT_EQ(World::FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(World::FindAll<Recorder>(true).size(), 2u);
    // The tile is only marked here and no frame follows, so its component still exists. Even a
    // search that includes inactive ones must leave it out.
    World::Destroy(tile);
    EXPECT_EQ(World::FindAll<Recorder>(true), (std::vector<Recorder*>{&onIsland})) << "a doomed one is not found";
}

TEST_F(WorldTest, ActivityFollowsEveryChangeAboveAnObject) {
    World::LoadSceneNow("Empty");
    SceneObject& island = World::CreateObject("Island");
    SceneObject& harbor = World::CreateObject("Harbor");
    SceneObject& tiles = island.CreateChild("Tiles");
    SceneObject& tile = tiles.CreateChild("Tile");
    auto& onRock = tile.CreateChild("Rock").AddComponent<Recorder>("rock");
    const SceneObject& rock = onRock.Owner();
    // Gets the rock's creation, start and first update out of the way, so that its disable is the
    // only entry later on.
    Frame();
    journal.clear();
    // Clears the journal before its frame, so hooks caused by a change have to be checked before
    // this is called.
    auto updatesRock = [&] {
        journal.clear();
        Frame();
        return std::find(journal.begin(), journal.end(), "rock.update") != journal.end();
    };

    island.SetActive(false);
    const SceneObject& late = tiles.CreateChild("Late");
    EXPECT_FALSE(late.ActiveInHierarchy()) << "made under an inactive object";
    EXPECT_FALSE(rock.ActiveInHierarchy()) << "three floors below";
    EXPECT_EQ(journal, (std::vector<std::string>{"rock.disable"}));
    EXPECT_FALSE(updatesRock());

    tile.SetActive(false);
    // The island is active again, but the tile's own flag still holds the rock back. An object is
    // active only if its own flag and those of all its ancestors are set.
    island.SetActive(true);
    EXPECT_TRUE(late.ActiveInHierarchy());
    EXPECT_FALSE(rock.ActiveInHierarchy()) << "still below an inactive tile";
    EXPECT_FALSE(updatesRock());
    tile.SetActive(true);
    EXPECT_TRUE(onRock.IsActiveAndEnabled());
    EXPECT_TRUE(updatesRock());

    harbor.SetActive(false);
    // No flag changes here, only the parent. Activity must be worked out anew for the whole moved
    // branch, as the rock sits one level below the tile.
    tile.SetParent(&harbor);
    EXPECT_FALSE(rock.ActiveInHierarchy()) << "moved under an inactive object";
    EXPECT_FALSE(updatesRock());
    tile.SetParent(nullptr);
    EXPECT_TRUE(rock.ActiveInHierarchy()) << "moved to the top";
    EXPECT_TRUE(updatesRock());
}

/// Looks for the other recorders while the scene is still being created.
class Finder : public Component {
public:
    // Counted during creation, while the scene's builder is still running, so it shows what a
    // component can find before any start.
    std::size_t foundOnCreate = 0;

private:
    void OnCreate() override { foundOnCreate = World::FindAll<Recorder>().size(); }
};

TEST_F(WorldTest, ASceneFindsItsOwnComponentsByTypeBeforeItsFirstFrame) {
    World::RegisterScene("Found", [] {
        World::CreateObject("A").AddComponent<Recorder>("a");
        World::CreateObject("Finder").AddComponent<Finder>();
    });
    World::LoadSceneNow("Found");
    const Finder* finder = World::FindFirst<Finder>();
    ASSERT_NE(finder, nullptr);
    // "A" is built before the finder, so its recorder is already there to be found.
    EXPECT_EQ(finder->foundOnCreate, 1u);
    Frame();
    EXPECT_EQ(World::FindAll<Recorder>().size(), 1u) << "found once, not again from the list of new ones";
}

TEST_F(WorldTest, WorldPoseUnderAParentOfScaleZeroStaysFinite) {
    World::LoadSceneNow("Empty");
    SceneObject& parent = World::CreateObject("Rising");
    parent.SetLocalScale(Vec3(0));
    SceneObject& child = parent.CreateChild("Tile");
    // Setting a world position means going back through the parent's scale. With a scale of zero
    // there is no inverse, and a plain division would give infinities or NaN that spread to the
    // pose.
    child.SetPosition({3, 1, 2});
    const Vec3 p = child.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(child.LocalPosition().x));
}

TEST_F(WorldTest, InverseTransformPointFollowsEveryMoveOfTheObjectAndItsParent) {
    World::LoadSceneNow("Empty");
    SceneObject& island = World::CreateObject("Island");
    SceneObject& tile = island.CreateChild("Tile");
    tile.SetLocalPosition({1, 0, 2});
    const Vec3 world(5, 1, -3);
    // Each step changes a matrix the inverse was already made from.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"at rest", [] {}},
        {"the parent rose",
         [&] {
             island.SetPosition({0, -4, 0});
         }},
        {"the parent turned",
         [&] {
             island.SetEuler({0, 90, 0});
         }},
        {"the object grew", [&] { tile.SetLocalScale(Vec3(2)); }},
        {"the parent was flat and is whole again",
         [&] {
             island.SetLocalScale(Vec3(0));
             // Asks for the inverse while the parent is flat. No round trip is possible then, so
             // only finite numbers are expected; the value must not linger once the scale is back
             // to 1.
             const Vec3 flat = tile.InverseTransformPoint(world);
             EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y) && std::isfinite(flat.z));
             island.SetLocalScale(Vec3(1));
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_LT(glm::distance(tile.TransformPoint(tile.InverseTransformPoint(world)), world), 1e-4f) << what;
    }
}

TEST_F(WorldTest, AChildFollowsItsParentThoughThePoseIsSetAgainUnchangedBetweenMoves) {
    SceneObject& parent = World::CreateObject("Building");
    SceneObject& child = parent.CreateChild("Roof");
    child.SetLocalPosition({0, 1, 0});
    for (int frame = 0; frame < 2; ++frame) {
        // An animation at rest sets the same pose each frame, then moves it again.
        parent.SetLocalPosition({2, 0, 0});
        // The second round sets the values that are already there. Leaving out work for an
        // unchanged pose is fine only if the child still follows the real moves after the loop.
        parent.SetLocalRotation(Math::Euler({0, 90, 0}));
        parent.SetLocalScale(Vec3(2));
        // The child's (0, 1, 0) is scaled to (0, 2, 0), left in place by the turn about y, and
        // moved to (2, 2, 0).
        EXPECT_NEAR(child.Position().x, 2, 1e-5f);
        EXPECT_NEAR(child.Position().y, 2, 1e-5f);
    }
    parent.SetLocalScale(Vec3(1));
    EXPECT_NEAR(child.Position().y, 1, 1e-5f);
    parent.SetLocalPosition({-1, 0, 0});
    EXPECT_NEAR(child.Position().x, -1, 1e-5f);
}

TEST(TimeTest, OneFrameStepIsCappedAndScaleZeroStopsGameTimeOnly) {
    Time::Reset();
    Time::Advance(5.0f);
    // A step of 5 s comes out as MaxDelta, so one long stall cannot throw the game far ahead.
    EXPECT_FLOAT_EQ(Time::Delta(), Time::MaxDelta);
    Time::SetScale(0);
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.1f);
    // Time is static and has no fixture here, so the test puts the scale back itself.
    Time::SetScale(1);
    Time::Reset();
}

}  // namespace

namespace {

// Overrides the GUI hook and counts its calls, in contrast to Plain, which keeps the one it
// inherits.
class Painter : public Component {
public:
    int painted = 0;

private:
    void OnGui() override { ++painted; }
};

class Plain : public Component {};

}  // namespace

TEST_F(WorldTest, OnlyComponentsWithAGuiOfTheirOwnStayInTheGuiPass) {
    Painter& painter = World::CreateObject("Painter").AddComponent<Painter>();
    Plain& plain = World::CreateObject("Plain").AddComponent<Plain>();
    Frame();
    for (int pass = 0; pass < 3; ++pass) {
        // A new list for each pass, so it holds only what the world names this time and nothing
        // from the pass before.
        std::vector<Component*> drawers;
        World::CollectGuiDrawers(drawers);
        const bool plainListed = std::find(drawers.begin(), drawers.end(), &plain) != drawers.end();
        EXPECT_EQ(plainListed, pass == 0) << "the empty hook is called once, then passed by";
        ASSERT_NE(std::find(drawers.begin(), drawers.end(), &painter), drawers.end());
        for (Component* c : drawers) World::CallGui(*c);
    }
    // Frame runs no GUI hooks, so the count comes from the three passes above alone.
    EXPECT_EQ(painter.painted, 3);
}
