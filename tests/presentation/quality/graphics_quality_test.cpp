/*
 * Checks how a quality tier is picked, stored and applied to the render settings and to the
 * objects of a scene. Init takes the tier from the preferences or, without one, from the device,
 * while Set chooses a tier, applies it and saves it. The tests then read RenderSettings, the
 * scene's components and Preferences. All of these are shared by the whole process, so the fixture
 * resets them before and after each test, and a test has to set its device and stored values
 * before it calls Init or Set.
 */
#include "presentation/quality/graphics_quality.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/storage/preferences.h"
#include "presentation/camera/sea_reflection.h"
#include "presentation/quality/depth_of_field_volume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The default of 8192 MB lies well above the 4096 MB from which a desktop starts at High.
DeviceInfo Desktop(int graphicsMb = 8192) {
    DeviceInfo device;
    device.graphicsMemoryMb = graphicsMb;
    device.screenWidth = 1920;
    device.screenHeight = 1080;
    return device;
}

// The screen is upright, so its short side of 1080 is the one the pixel limits below are divided
// by.
DeviceInfo Phone(int systemMb) {
    DeviceInfo device;
    device.phone = true;
    device.mouse = false;
    device.systemMemoryMb = systemMb;
    device.screenWidth = 1080;
    device.screenHeight = 2340;
    return device;
}

// A camera with a sea mirror and a blur, grass, a prop, a building part and a hidden part, with the
// preferences in a file of the test's own.
class GraphicsQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        GraphicsQuality::Reset();
        RenderSettings::Reset();
        // The test's name is part of the file name, so tests run side by side in separate
        // processes do not share preferences.
        prefsFile = std::filesystem::temp_directory_path() /
                    ("oranthe_quality_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // A file left by a broken run would count as a stored tier, so it goes before the load.
        std::filesystem::remove(prefsFile);
        Preferences::LoadFrom(prefsFile);
        DeviceInfo::Set(Desktop());
        Camera::SetScreenSize(1920, 1080);
        BuildScene();
    }
    void TearDown() override {
        World::Clear();
        GraphicsQuality::Reset();
        RenderSettings::Reset();
        // The file is removed before the load, so the load finds nothing of this test to carry
        // over to the next.
        std::filesystem::remove(prefsFile);
        Preferences::LoadFrom(prefsFile);
    }

    // The names matter, because they decide how a tier treats an object: "Tufts" is switched off
    // as grass, and "prp_" marks a prop with its own level of detail.
    void BuildScene() {
        SceneObject& eye = World::CreateObject("Main Camera");
        eye.AddComponent<Camera>();
        reflection = &eye.AddComponent<SeaReflection>();
        volume = &eye.AddComponent<DepthOfFieldVolume>();
        grass = &World::CreateObject("Tufts").AddComponent<MeshRenderer>();
        SceneObject& prop = World::CreateObject("prp_barrel");
        // The renderer sits on a child without the prefix, so the prop must be recognised through
        // its parent.
        propPart = &prop.CreateChild("Lid").AddComponent<MeshRenderer>();
        buildingPart = &World::CreateObject("Tower").CreateChild("Roof").AddComponent<MeshRenderer>();
        SceneObject& hidden = World::CreateObject("Hidden");
        hiddenPart = &hidden.AddComponent<MeshRenderer>();
        hidden.SetActive(false);
        // Starts run here, so the components are ready before a test sets its first tier.
        World::RunStarts();
    }

    std::filesystem::path prefsFile;
    // These point at components the world owns, and are good until TearDown clears it.
    SeaReflection* reflection = nullptr;
    DepthOfFieldVolume* volume = nullptr;
    MeshRenderer* grass = nullptr;
    MeshRenderer* propPart = nullptr;
    MeshRenderer* buildingPart = nullptr;
    MeshRenderer* hiddenPart = nullptr;
};

TEST_F(GraphicsQualityTest, AFirstStartPicksTheTierFromTheMachinesMemory) {
    struct Case {
        DeviceInfo device;
        QualityTier tier;
    };
    // The cases sit on both sides of each limit. Phones go by system memory: below 4096 MB is Low,
    // from there on Medium. Desktops go by graphics memory: below 2048 MB is Low, below 4096 MB
    // Medium, and from there on High. Zero does not count as little memory, and gives Medium on a
    // phone and High on a desktop.
    const Case cases[] = {
        {Phone(3072), QualityTier::Low},      {Phone(4095), QualityTier::Low},    {Phone(4096), QualityTier::Medium},
        {Phone(6144), QualityTier::Medium},   {Phone(0), QualityTier::Medium},    {Desktop(0), QualityTier::High},
        {Desktop(1024), QualityTier::Low},    {Desktop(2047), QualityTier::Low},  {Desktop(2048), QualityTier::Medium},
        {Desktop(4095), QualityTier::Medium}, {Desktop(4096), QualityTier::High},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsQuality::DefaultTier(c.device), c.tier)
            << (c.device.phone ? "phone " : "desktop ") << c.device.systemMemoryMb << "/" << c.device.graphicsMemoryMb;
}

TEST_F(GraphicsQualityTest, EachTierSetsThePipelineTheModelsTheMirrorAndTheBlur) {
    struct Case {
        QualityTier tier;
        float renderScale, shadowDistance;
        int cascades;
        bool mirror;
        float mirrorScale;
        bool blur, grass;
        // The forced level of detail for renderers under a prop and for the rest. Only Ultra
        // leaves both at 0.
        int propLod, modelLod;
    };
    // The project's own shadows reach 50 units with 4 cascades.
    const Case cases[] = {
        {QualityTier::Low, 0.65f, 30, 1, false, 0.75f, false, false, 3, 1},
        {QualityTier::Medium, 0.75f, 40, 2, true, 0.35f, false, true, 3, 1},
        {QualityTier::High, 1, 50, 4, true, 0.5f, true, true, 3, 1},
        {QualityTier::Ultra, 1, 50, 4, true, 0.75f, true, true, 0, 0},
    };
    int changes = 0;
    Connection c = GraphicsQuality::Changed.Connect([&] { ++changes; });
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(GraphicsQuality::Name(row.tier)));
        GraphicsQuality::Set(row.tier);
        const RenderSettings& settings = RenderSettings::Current();
        EXPECT_FLOAT_EQ(settings.renderScale, row.renderScale);
        EXPECT_FLOAT_EQ(settings.shadowDistance, row.shadowDistance);
        EXPECT_EQ(settings.shadowCascades, row.cascades);
        EXPECT_EQ(reflection->Enabled(), row.mirror);
        // The scale is checked at Low as well, where the mirror is off and its scale is still
        // 0.75.
        EXPECT_FLOAT_EQ(reflection->resolutionScale, row.mirrorScale);
        EXPECT_EQ(volume->Active(), row.blur);
        EXPECT_EQ(grass->Enabled(), row.grass);
        EXPECT_EQ(propPart->forcedLod, row.propLod);
        EXPECT_EQ(buildingPart->forcedLod, row.modelLod);
        EXPECT_EQ(hiddenPart->forcedLod, row.modelLod) << "inactive objects get their detail too";
        EXPECT_EQ(GraphicsQuality::Current(), row.tier);
        // The tier is stored as its number by Set itself, with no separate call to save it.
        EXPECT_EQ(Preferences::GetInt(GraphicsQuality::QualityKey, -1), static_cast<int>(row.tier));
    }
    // Each row differs from the tier in force before it, so each Set sends one signal.
    EXPECT_EQ(changes, 4);
    // The callback holds a reference to the local counter and Changed outlives this test, so the
    // connection must end here.
    c.Disconnect();
}

TEST_F(GraphicsQualityTest, TiersOnlyEverLowerTheProjectsOwnShadows) {
    // These stand for the project's own values and must be written before the first Set, which
    // remembers them as the source.
    RenderSettings::Current().shadowDistance = 25;
    RenderSettings::Current().shadowCascades = 1;
    GraphicsQuality::Set(QualityTier::Medium);
    // Medium allows 40 units and 2 cascades, but the smaller value wins: 25 and 1.
    EXPECT_FLOAT_EQ(RenderSettings::Current().shadowDistance, 25);
    EXPECT_EQ(RenderSettings::Current().shadowCascades, 1);
    GraphicsQuality::Set(QualityTier::Ultra);
    EXPECT_FLOAT_EQ(RenderSettings::Current().shadowDistance, 25) << "the source is remembered, not the last tier";
}

TEST_F(GraphicsQualityTest, PhonesCapTheirPixelsAndMirrorOnlyFromTheHighTier) {
    DeviceInfo::Set(Phone(3072));
    GraphicsQuality::Set(QualityTier::Low);
    // Low's own scale of 0.65 would give 702 pixels on the short side of 1080, so the limit of 600
    // takes over and the scale is about 0.556.
    EXPECT_NEAR(RenderSettings::Current().renderScale, 600.0f / 1080, 1e-6f);
    EXPECT_FALSE(reflection->Enabled());
    EXPECT_FALSE(grass->Enabled());
    GraphicsQuality::Set(QualityTier::Medium);
    EXPECT_FALSE(reflection->Enabled());
    // This is 720 / 1080, again below the 0.75 that Medium has on a desktop.
    EXPECT_NEAR(RenderSettings::Current().renderScale, 0.6666667f, 1e-6f);
    GraphicsQuality::Set(QualityTier::High);
    EXPECT_TRUE(reflection->Enabled());
    EXPECT_NEAR(RenderSettings::Current().renderScale, 900.0f / 1080, 1e-6f);
    GraphicsQuality::Set(QualityTier::Ultra);
    // At Ultra no limit cuts in, and the phone draws at its full 1080.
    EXPECT_FLOAT_EQ(RenderSettings::Current().renderScale, 1);
    EXPECT_EQ(GraphicsQuality::Note(QualityTier::Medium), "模型面数约 1/12，中等分辨率，无海面倒影和景深（推荐）");
    // With false the note tells of the 0.75 scale and the softer mirror of the Medium row in the
    // desktop table, although the device is still a phone.
    EXPECT_EQ(GraphicsQuality::Note(QualityTier::Medium, false),
              "模型面数约 1/12，0.75 倍分辨率，海面倒影降低清晰度，无景深");
}

TEST_F(GraphicsQualityTest, APhoneForgetsAnOldTierOnceAndKeepsLaterChoices) {
    DeviceInfo::Set(Phone(3072));
    // The reset mark is not stored yet, so this choice counts as an old one and Init replaces it
    // with the default for 3072 MB.
    Preferences::SetInt(GraphicsQuality::QualityKey, 3);
    GraphicsQuality::Init();
    EXPECT_EQ(GraphicsQuality::Current(), QualityTier::Low);
    EXPECT_EQ(Preferences::GetInt(GraphicsQuality::MobileResetKey, 0), 1);
    GraphicsQuality::Set(QualityTier::High);

    // The next start reads the file again.
    GraphicsQuality::Reset();
    Preferences::LoadFrom(prefsFile);
    // Both the mark and the later choice were written to the file, so this Init leaves High in
    // place where the first one dropped the stored tier.
    GraphicsQuality::Init();
    EXPECT_EQ(GraphicsQuality::Current(), QualityTier::High);
}

TEST_F(GraphicsQualityTest, AStoredTierOutsideTheRangeIsClamped) {
    for (auto [stored, tier] : {std::pair{9, QualityTier::Ultra}, std::pair{-4, QualityTier::Low}}) {
        // The tier from the pass before has to be forgotten, so that Init reads the stored number
        // anew.
        GraphicsQuality::Reset();
        Preferences::SetInt(GraphicsQuality::QualityKey, stored);
        GraphicsQuality::Init();
        EXPECT_EQ(GraphicsQuality::Current(), tier) << stored;
    }
}

TEST_F(GraphicsQualityTest, ChoosingTheTierInForceDoesNothing) {
    // Nothing is stored, so High comes from the 8192 MB of the fixture's desktop.
    GraphicsQuality::Init();
    ASSERT_EQ(GraphicsQuality::Current(), QualityTier::High);
    int changes = 0;
    Connection c = GraphicsQuality::Changed.Connect([&] { ++changes; });
    // Switched off by hand as a marker: if Set applied High again, the mirror would come back on.
    reflection->SetEnabled(false);
    GraphicsQuality::Set(QualityTier::High);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(reflection->Enabled()) << "nothing applied again";
    // This covers Init too: a tier picked from the device is not written to the file.
    EXPECT_FALSE(std::filesystem::exists(prefsFile)) << "nothing saved";
    c.Disconnect();
}

TEST_F(GraphicsQualityTest, EverySceneLoadedLaterTakesTheTierInForce) {
    // The scene's builder knows nothing of quality, so the tier has to reach its objects through
    // the load itself.
    World::RegisterScene("Island", [] {
        SceneObject& eye = World::CreateObject("Main Camera");
        eye.AddComponent<Camera>();
        eye.AddComponent<SeaReflection>();
        eye.AddComponent<DepthOfFieldVolume>();
        World::CreateObject("Flowers").AddComponent<MeshRenderer>();
    });
    Preferences::SetInt(GraphicsQuality::QualityKey, 0);
    GraphicsQuality::Init();
    // The second load shows that the tier is applied at each load and not just at the first one
    // after Init.
    for (int load = 0; load < 2; ++load) {
        World::LoadSceneNow("Island");
        // Each load builds new objects, so they are looked up again instead of being kept from the
        // pass before.
        const SceneObject* eyeObject = World::Find("Main Camera");
        const SceneObject* flowersObject = World::Find("Flowers");
        ASSERT_TRUE(eyeObject != nullptr && flowersObject != nullptr);
        const auto* mirror = eyeObject->GetComponent<SeaReflection>();
        const auto* blur = eyeObject->GetComponent<DepthOfFieldVolume>();
        const auto* eye = eyeObject->GetComponent<Camera>();
        const auto* flowers = flowersObject->GetComponent<MeshRenderer>();
        ASSERT_TRUE(mirror != nullptr && blur != nullptr && eye != nullptr && flowers != nullptr);
        EXPECT_FALSE(mirror->Enabled()) << "load " << load;
        EXPECT_FALSE(blur->Active());
        // The volume passes its state on to the camera, so the camera's own switch is checked as
        // well.
        EXPECT_FALSE(eye->depthOfField.enabled);
        EXPECT_FALSE(flowers->Enabled());
    }
}

TEST_F(GraphicsQualityTest, ModelsBuiltLaterTakeTheirDetailThroughApplyTo) {
    GraphicsQuality::Set(QualityTier::Medium);
    // Made after Set, so these objects have no detail level from it and depend on the ApplyTo
    // calls.
    SceneObject& model = World::CreateObject("prp_crate");
    MeshRenderer& board = model.CreateChild("Board").AddComponent<MeshRenderer>();
    SceneObject& wall = World::CreateObject("House");
    MeshRenderer& brick = wall.AddComponent<MeshRenderer>();
    wall.SetActive(false);
    GraphicsQuality::ApplyTo(&model);
    GraphicsQuality::ApplyTo(&wall);
    // A null object is accepted and ignored.
    GraphicsQuality::ApplyTo(nullptr);
    // The board takes the prop's level from its parent's name, and the inactive wall's renderer
    // takes the level of other models.
    EXPECT_EQ(board.forcedLod, 3);
    EXPECT_EQ(brick.forcedLod, 1);
    EXPECT_EQ(GraphicsQuality::MeshLod(), 4);
}

}  // namespace
