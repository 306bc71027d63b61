// Going back and forth between the harbor and a run, as expeditions do, leaves nothing behind: after the
// first trips have filled the caches, the objects alive and the memory in use stay where they were.
// ORANTHE_ROUND_TRIPS sets how many trips are made.

#include "app/run_scene_fixture.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "harbor/world/harbor_game.h"
#include "island/checkpoint/checkpoint_files.h"
#include "island/terrain/island_motion.h"

#include <malloc.h>

#include <cstdlib>

namespace {

using RunSceneTesting::Need;

constexpr int DefaultTrips = 8;
/// The trips that fill the caches (glyphs, meshes, path fields) before anything is counted.
constexpr int WarmTrips = 2;
/// What the heap may grow by over all the counted trips: far less than one trip's scene.
constexpr std::size_t HeapSlackBytes = 2 * 1024 * 1024;

int Trips() {
    const char* asked = std::getenv("ORANTHE_ROUND_TRIPS");
    const int trips = asked != nullptr ? std::atoi(asked) : 0;
    return trips > WarmTrips ? trips : DefaultTrips;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

bool HeapIsOurs() {
#if defined(__SANITIZE_ADDRESS__)
    return false;  // The address checker keeps freed blocks aside for a while and keeps its own books.
#else
    return true;
#endif
}

class SceneRoundTripsTest : public RunSceneFixture {
protected:
    SceneRoundTripsTest() : RunSceneFixture("oranthe_round_trips_test.json") {}
    void ResetMore() override {
        CheckpointFiles::Clear();
        HarborGame::SkipFirstRun = false;
    }
    /// One expedition: the harbor, then a run started and played for a moment, then the harbor again.
    static void Trip() {
        Random::InitState(5);
        World::LoadSceneNow("Graybox");
        Frame();
        Need(GameSession::Current(), "session").StartRun();
        Frames(Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.5f);
        Random::InitState(6);
        World::LoadSceneNow("Harbor");
        Frames(0.5f);
        Need(HarborGame::Current(), "harbor");
    }
};

TEST_F(SceneRoundTripsTest, ObjectsAndMemoryStayFlatOverManyExpeditions) {
    HarborGame::SkipFirstRun = true;
    ExpeditionBridge::Switch = [](const std::string&, std::string_view) { return true; };
    for (int trip = 0; trip < WarmTrips; ++trip) Trip();
    const std::size_t objects = World::ObjectCount();
    ASSERT_GT(objects, 100u) << "the harbor stands with its buildings, people and props";
    const std::size_t heap = HeapInUse();
    for (int trip = WarmTrips; trip < Trips(); ++trip) {
        Trip();
        ASSERT_EQ(World::ObjectCount(), objects) << "after trip " << trip;
    }
    if (HeapIsOurs()) {
        const std::size_t now = HeapInUse();
        EXPECT_LE(now, heap + HeapSlackBytes) << "the heap grew by " << (now - heap) << " bytes";
    }
    RecordProperty("objects", static_cast<int>(objects));
    RecordProperty("heap_growth_bytes", static_cast<int>(HeapInUse() > heap ? HeapInUse() - heap : 0));
}

}  // namespace
