/*
 * Follows single survivors frame by frame: walking to work, sheltering in the beacon, wandering,
 * losing a job, and the figure that is drawn. Jobs are given through the manager and the clock is
 * moved by hand; Settle then runs frames until the survivor has arrived, so checks on its place do
 * not depend on the distance. The last two tests compare the simple figure with the modelled one,
 * including poses that build up over several frames.
 */
#include "engine/render/mesh_renderer.h"
#include "island/run/health.h"
#include "presentation/models/survivor_models.h"
#include "presentation/models/survivor_walk.h"
#include "survivor_fixture.h"

#include <cmath>
#include <stdexcept>

namespace {

// Adds waiting for a walk to end, distances that ignore height, and access to the visual that
// fails loudly.
class SurvivorTest : public SurvivorFixture {
protected:
    /// Frames until the survivor stands still, at most the given seconds.
    void Settle(const Survivor& s, float seconds = 30) {
        // Takes at least two steps, because a survivor that has just been given a job is not
        // moving yet and would end the wait at once.
        for (int i = 0; i < static_cast<int>(seconds / Frame) && (i < 2 || s.Moving()); ++i) Step();
    }
    static float Flat(Vec3 a, Vec3 b) { return Math::DistanceXZ(a, b); }
    static SceneObject& VisualOf(const Survivor& s) {
        SceneObject* visual = s.Visual();
        // Throws because a reference cannot be null; the test then fails here with a reason
        // instead of crashing later.
        if (visual == nullptr) throw std::logic_error("a survivor without its visual");
        return *visual;
    }
};

TEST_F(SurvivorTest, WalksToItsJobAndWorksByDayGoesIntoTheBeaconAtNightAndComesBackAtDawn) {
    Building& job = Build(mill, FreeGrass());
    Survivor& s = Person("阿汐");
    manager->Assign(&s, &job);
    Settle(s);
    ASSERT_FALSE(s.Moving());
    EXPECT_LE(Flat(s.Owner().Position(), *s.WorkSpot()), Survivor::ArriveDistance);
    // The work spot lies on the building's side that faces the beacon.
    const Vec3 toBeacon = Math::Normalize(Vec3(-job.Owner().Position().x, 0, -job.Owner().Position().z));
    // Projecting the offset on the unit vector towards the beacon gives how far the spot lies on
    // that side.
    EXPECT_NEAR(glm::dot(*s.WorkSpot() - job.Owner().Position(), toBeacon), Survivor::WorkSpotShare, 1e-3f);
    EXPECT_TRUE(s.Working());
    // Turning takes some frames after arrival, so the direction is checked later.
    Frames(10);
    // Heights are removed before normalizing, as the survivor turns in the plane. A dot product of
    // 0.95 allows about 18 degrees.
    const Vec3 facing = Math::Normalize(Vec3(job.Owner().Position() - s.Owner().Position()) * Vec3(1, 0, 1));
    EXPECT_GT(glm::dot(s.Owner().Forward(), facing), 0.95f) << "it turns to face its work";
    EXPECT_NEAR(s.Owner().Position().y, grid->TryGetTile(grid->CoordAt(s.Owner().Position()))->TopHeight(), 0.02f)
        << "it stands on the ground";

    clock->SkipPhase();
    Step();
    EXPECT_TRUE(s.Moving());
    EXPECT_FALSE(s.Working());
    Settle(s);
    EXPECT_LT(Flat(s.Owner().Position(), beacon->Position()), Survivor::InsideDistance);
    EXPECT_FALSE(s.Shown());
    // Hiding switches off each renderer, while the survivor itself stays in the world and can come
    // out again.
    for (const Handle<MeshRenderer>& r : s.Renderers()) {
        const MeshRenderer* renderer = r.Get();
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->Enabled());
    }

    clock->SkipPhase();
    Step();
    EXPECT_TRUE(s.Shown()) << "at dawn it comes out again";
    Settle(s);
    EXPECT_TRUE(s.Working());
}

TEST_F(SurvivorTest, ANightShiftKeepsWorkingAtALitJobButGoesInFromADarkOne) {
    Building& job = Build(mill, FreeGrass());
    Survivor& owl = Person("阿汐", {Trait("owl", true, TraitEffect::NightShift, 0)});
    manager->Assign(&owl, &job);
    Settle(owl);
    clock->SkipPhase();
    // Long enough for a walk home to have begun if the trait did not hold it at work.
    Run(5);
    EXPECT_TRUE(owl.Working());
    EXPECT_TRUE(owl.Shown());
    EXPECT_EQ(job.ActiveWorker(), &owl);

    // The fixture registered itself as the light's owner, so its own pointer takes that light
    // away.
    grid->RemoveLightSource(this);
    Settle(owl);
    EXPECT_FALSE(owl.Shown()) << "a dark job sends it inside with the others";
    EXPECT_EQ(job.ActiveWorker(), &owl) << "the building still counts it, but nothing is produced in the dark";
    EXPECT_FALSE(job.IsWorking());
}

TEST_F(SurvivorTest, WithoutAJobItWandersNearTheBeaconAtWalkingPaceAndStandsStillWhilePaused) {
    // A very long day, so that dusk cannot cut the wandering short.
    Clock(1, DayPhase::Day, 1000);
    Survivor& s = Person("铁锚");
    const float near = Survivor::WanderNear * grid->settings.hexSize;
    const float far = Survivor::WanderFar * grid->settings.hexSize;
    for (int pick = 0; pick < 3; ++pick) {
        const float reach = Flat(s.WanderTarget(), beacon->Position());
        EXPECT_GE(reach, near - 1e-3f);
        EXPECT_LE(reach, far + 1e-3f);
        // Waiting the longest pause gives the survivor time to choose again, so several targets
        // are tested.
        Run(Survivor::WanderSecondsMax);
    }
    // The survivor may be resting between two walks, so wait for the next one.
    for (int i = 0; i < 100 && !s.Moving(); ++i) Step();
    ASSERT_TRUE(s.Moving());
    const Vec3 target = s.WanderTarget();
    const float before = Flat(s.Owner().Position(), target);
    Step();
    // The distance can be checked only if this frame neither chose a new target nor reached the
    // old one.
    if (s.WanderTarget() == target && before > Survivor::WalkSpeed * Frame) {
        EXPECT_NEAR(Flat(s.Owner().Position(), target), before - Survivor::WalkSpeed * Frame, 1e-3f);
    }

    // At time scale 0 it must neither walk nor use up its pause and choose a new target.
    Time::SetScale(0);
    const Vec3 still = s.Owner().Position();
    const Vec3 aim = s.WanderTarget();
    Frames(20);
    EXPECT_EQ(s.Owner().Position(), still);
    EXPECT_EQ(s.WanderTarget(), aim);
}

TEST_F(SurvivorTest, AJobWhoseBuildingFallsIsDroppedAtBothEnds) {
    Building& job = Build(mill, FreeGrass());
    Survivor& s = Person("阿汐");
    manager->Assign(&s, &job);
    job.HealthOf()->Damage(job.HealthOf()->Current() + 1);
    // The scene links are not wired in this test, so the survivor needs a frame of its own to
    // notice the loss.
    Step();
    EXPECT_EQ(s.Job(), nullptr);
    EXPECT_EQ(job.Worker(), nullptr);
}

TEST_F(SurvivorTest, TraitTextsListEveryTraitAndSayWhenThereIsNone) {
    // A trait without a description is listed by name alone, with no colon after it.
    TraitDefinition quiet = Trait("quiet", true, TraitEffect::NightShift, 0);
    quiet.description.clear();
    const struct {
        std::vector<TraitDefinition> traits;
        std::string text;
        std::string detail;
    } cases[] = {
        {{}, "", "普通人：没有特别的本事"},
        {{Trait("boon", true, TraitEffect::ProductionPercent, 0.25f), quiet}, "boon quiet", "boon：does boon\nquiet"},
    };
    for (const auto& c : cases) {
        Survivor& s = Person("阿汐", c.traits);
        EXPECT_EQ(s.TraitText(), c.text);
        EXPECT_EQ(s.TraitDetail(), c.detail);
    }
}

TEST_F(SurvivorTest, WithoutAModelItIsTheSimpleFigureNamedAfterItself) {
    Survivor& s = Person("阿汐");
    EXPECT_EQ(s.Owner().Name(), "Survivor 阿汐");
    EXPECT_EQ(VisualOf(s).ChildCount(), 3u);
    // Without a model the figure has three parts, each with a renderer, and nothing to animate.
    EXPECT_EQ(s.Renderers().size(), 3u);
    EXPECT_EQ(s.Animator(), nullptr);
    EXPECT_TRUE(s.IsFemale());
    EXPECT_EQ(*s.Renderers()[1]->GetColor("_BaseColor"), Survivor::SkinColor);

    // Working bows the figure forward, hunger tilts it further.
    Building& job = Build(mill, FreeGrass());
    manager->Assign(&s, &job);
    s.SetHunger(true, 1);
    Settle(s);
    // The tilt eases in, so it gets 30 more frames after arrival.
    Frames(30);
    EXPECT_GT(VisualOf(s).Forward().y, -1.0f);
    // The sine of 9 degrees is about 0.156, so the figure must look down by more than that; the
    // check above rules out pointing straight down.
    EXPECT_LT(VisualOf(s).Forward().y, -std::sin(9 * Math::Deg2Rad)) << "at least the hungry tilt";
}

TEST_F(SurvivorTest, WithTheModelsItWearsTheTemplateOfItsBodyColouredAndDressedByName) {
    // Registered first, so that the catalog's model names can be found when the people are made.
    SurvivorModels::Register();
    catalog.maleModel = std::string(SurvivorModels::Male);
    catalog.femaleModel = std::string(SurvivorModels::Female);
    SurvivorAccessory cap;
    cap.id = "cap";
    cap.model = std::string(SurvivorModels::SailorCap);
    cap.slot = AccessorySlot::Head;
    cap.traitIds = {"veteran"};
    // With no chance of its own and no random items allowed, the cap can come from the trait
    // alone.
    cap.randomChance = 0;
    catalog.accessories = {cap};
    catalog.maxRandomAccessories = 0;

    Survivor& man = Person("铁锚", {Trait("veteran", true, TraitEffect::TowerSpeedPercent, 0.2f)});
    Survivor& woman = Person("阿汐");
    EXPECT_FALSE(man.IsFemale());
    EXPECT_EQ(VisualOf(man).Child(0).Name(), "SurvivorMale");
    EXPECT_EQ(VisualOf(woman).Child(0).Name(), "SurvivorFemale");
    ASSERT_NE(man.Animator(), nullptr);
    EXPECT_EQ(man.AccessoryIds(), (std::vector<std::string>{"cap"}));
    EXPECT_TRUE(woman.AccessoryIds().empty());
    SceneObject* head = VisualOf(man).FindDeep("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->FindDeep("cap"), nullptr) << "the cap rides on the head bone";
    EXPECT_GT(man.Renderers().size(), 10u) << "the cap's renderers count with the body's";

    // Walking sets the model's "Moving"; at work the spine bends forward over the animation's pose.
    Building& job = Build(mill, FreeGrass());
    manager->Assign(&man, &job);
    // One frame is enough to start the walk and pass it on to the animator.
    Step();
    EXPECT_TRUE(man.Animator()->GetBool(Survivor::MovingId));
    Settle(man);
    EXPECT_FALSE(man.Animator()->GetBool(Survivor::MovingId));
    // The bend is blended in after arrival; two seconds bring it almost to full.
    Run(2);
    EXPECT_GT(man.WorkBlend(), 0.99f);
    const SceneObject* spine = VisualOf(man).FindDeep("Spine02");
    // The spine's up direction leans towards the front by more than the sine of 10 degrees, about
    // 0.174.
    EXPECT_GT(glm::dot(spine->Up(), man.Owner().Forward()), std::sin(10 * Math::Deg2Rad));

    // Paused, the walk still poses the bones afresh each frame, so the bend does not pile up.
    Time::SetScale(0);
    const Quat bent = spine->Rotation();
    Frames(10);
    const Quat still = spine->Rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(still, bent)), 1, 1e-5f);
}

}  // namespace
