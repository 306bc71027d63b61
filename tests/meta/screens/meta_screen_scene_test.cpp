/*
 * Loads the run scene from the game's own data and follows one talent from the purchase in the
 * camp to the wood in the bank. The order matters throughout: the memories are in the save before
 * the scene loads, because the meta progression reads the file when it is created, and the talent
 * is bought before the run starts, because its grant is paid at the start. The fixture clears the
 * world and the clock on both sides of the test, as both are shared by the whole process.
 */
#include "app/game_data.h"
#include "app/game_scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building_catalog.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"
#include "meta/screens/meta_screen.h"
#include "meta/screens/meta_screen_fixture.h"
#include "ui/state/game_hud.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The run scene as the game builds it, on its own data folder, with no expedition.
class MetaScreenScene : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        World::Clear();
        Time::Reset();
        RunCheckpoint::Delete();
        ExpeditionBridge::Active = false;
        // Needs the home folder that MetaFixture::SetUp has just made, so that the player's own
        // preferences are neither read nor changed.
        Preferences::LoadFrom(home / "preferences.json");
        DeviceInfo device;
        device.screenWidth = 1280;
        device.screenHeight = 720;
        DeviceInfo::Set(device);
        Camera::SetScreenSize(1280, 720);
        GameScenes::Register();
        ASSERT_EQ(GameData::Problems(), "");
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
        Time::SetScale(1);
        GameHUD::Reset();
        RunCheckpoint::Delete();
        // Comes last because it deletes the data folder and restores the environment variable.
        MetaFixture::TearDown();
    }
    static void Frame() { WorldFrame(1.0f / 30); }
};

TEST_F(MetaScreenScene, TheRunWaitsInItsCampAndATalentBoughtThereGrantsItsStockAtTheStart) {
    WriteMemories(30);
    World::LoadSceneNow("Graybox");
    Frame();
    GameSession* session = GameSession::Current();
    MetaProgression* meta = MetaProgression::Current();
    const MetaScreen* screen = World::FindFirst<MetaScreen>();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(meta, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(session->State(), SessionState::Camp);
    EXPECT_TRUE(screen->Visible()) << "the screen is wired to the session and the meta state";

    const TalentDefinition* timber = GameData::Meta().FindTalent("tal_spare_timber");
    ASSERT_NE(timber, nullptr);
    ASSERT_TRUE(meta->Buy(*timber));
    session->StartRun();
    Frame();
    // Taken from the loaded catalogue, so a change to the starting stock does not break this test.
    // The 15 expected below is fixed and has to follow the talent's data.
    int startingWood = 0;
    for (const ResourceAmount& entry : GameData::Buildings().startingResources)
        if (entry.type == ResourceType::Wood) startingWood += entry.amount;
    const ResourceBank* bank = World::FindFirst<ResourceBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Get(ResourceType::Wood), startingWood + 15) << "one rank of the spare timber";
    EXPECT_FALSE(screen->Visible());
}

}  // namespace
