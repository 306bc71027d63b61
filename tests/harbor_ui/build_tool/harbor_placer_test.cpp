/*
 * Drives the placer through direct calls, mouse, key and finger events, and HUD panels, then
 * checks its mode, ghost, ring, road preview and info card. The scene comes from the base class:
 * after Start() the tests share its session, game, placer and hud. A test picks free tiles first,
 * then chooses a mode, points at a tile and compares the outcome with the session's layout and its
 * wood. The expected wood follows from 200 at the start, 5 for a house and 2 for each road tile.
 */
#include "harbor_ui/build_tool/harbor_placer.h"

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/world/harbor_building.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor_ui/build_tool/harbor_build_scene.h"

#include <algorithm>

namespace {

using Mode = HarborPlacer::Mode;

class HarborPlacerTest : public HarborBuildSceneTest {
protected:
    // Reads the ring's colour at the start of its gradient. Without a ring it gives Color(0), so a
    // test that must tell the two apart checks RingShown() first.
    Color RingColor() const {
        const LineRenderer* ring = placer->HexRing();
        return ring != nullptr ? ring->colorGradient.Evaluate(0) : Color(0);
    }
    // A ghost can exist and still be inactive, as it does under an open panel, so the tests ask
    // for its existence and its visibility separately.
    bool GhostShown() const {
        const SceneObject* ghost = placer->Ghost();
        return ghost != nullptr && ghost->ActiveSelf();
    }
    // The ring object may outlive its use: it counts as shown only while its renderer is enabled.
    bool RingShown() const {
        const LineRenderer* ring = placer->HexRing();
        return ring != nullptr && ring->Enabled();
    }
    // Leaves alpha out, so the ring may be drawn with a different opacity than the constant it is
    // compared with.
    static bool SameHue(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // Loads the file afresh instead of asking the session, so it sees only roads that have reached
    // the disk. The saved order is kept, which lets a test compare the result directly with the
    // line it paved.
    std::vector<HexCoord> SavedRoads() const {
        std::vector<HexCoord> roads;
        for (const HarborPlaced& road : HarborSaveFile::Load(savePath).roads) roads.push_back(road.Coord());
        return roads;
    }
};

TEST_F(HarborPlacerTest, TheBarsCallsMoveBetweenModesAndALockedKindIsNeverChosen) {
    Start();
    // A copy that differs from the house only in needing research. It has its own address, so
    // choosing it by mistake would also show up in the pointer comparison below.
    HarborBuildingDef locked = Def("house");
    locked.tech = "smoking";
    enum class Call { Select, SelectLocked, Road, Demolish, Build, Cancel };
    struct Step {
        Call call;
        Mode mode;
        bool houseChosen;
    };
    // One run of calls, each step starting from where the last one left the tool.
    const Step steps[] = {
        {Call::Select, Mode::Build, true},       {Call::Select, Mode::None, false},
        {Call::Select, Mode::Build, true},       {Call::SelectLocked, Mode::Build, true},
        {Call::Road, Mode::Road, false},         {Call::Road, Mode::None, false},
        {Call::Demolish, Mode::Demolish, false}, {Call::Road, Mode::Road, false},
        {Call::Demolish, Mode::Demolish, false}, {Call::Demolish, Mode::None, false},
        {Call::Build, Mode::Build, false},       {Call::Build, Mode::Build, false},
        {Call::Select, Mode::Build, true},       {Call::Cancel, Mode::None, false},
        {Call::SelectLocked, Mode::None, false},
    };
    int index = 0;
    // The steps share one placer, so their order matters. Choosing the same building, Road or
    // Demolish twice returns to None, while Build asked for twice stays Build. A locked kind
    // changes nothing: it leaves a chosen house chosen, and leaves None as None.
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        switch (step.call) {
        case Call::Select: placer->SelectBuilding(Def("house")); break;
        case Call::SelectLocked: placer->SelectBuilding(locked); break;
        case Call::Road: placer->SetMode(Mode::Road); break;
        case Call::Demolish: placer->SetMode(Mode::Demolish); break;
        case Call::Build: placer->SetMode(Mode::Build); break;
        case Call::Cancel: placer->Cancel(); break;
        }
        EXPECT_EQ(placer->Current(), step.mode);
        // Compares addresses, not ids: the placer has to hand back the catalogue's own definition.
        EXPECT_EQ(placer->Selected(), step.houseChosen ? &Def("house") : nullptr);
        EXPECT_EQ(placer->Ghost() != nullptr, step.houseChosen) << "a ghost stands for the chosen building alone";
    }
}

TEST_F(HarborPlacerTest, TheHoveredTileShowsWhatWouldHappenOrWhyNot) {
    Start();
    const HexCoord dock = session->DockCoord();
    const std::vector<HexCoord> line = Line();
    // The road on line[0] serves two cases below: pointing the road tool at it is fine even with
    // no wood, and the demolish tool finds a road there.
    ASSERT_TRUE(game->BuildRoad(line[0], true));
    std::optional<HexCoord> water;
    // Keeps the last water tile found within three steps of the dock. The area may reach
    // coordinates that have no tile, hence the null check.
    for (HexCoord c : HexCoord::Area(dock, 3))
        if (Tile(c) != nullptr && Tile(c)->Terrain() == TerrainType::Water) water = c;
    ASSERT_TRUE(water);
    HexCoord house = line[2];
    ASSERT_NE(game->Build(Def("house"), house), nullptr);
    // Asked for only after the road and the house stand, so that the tile returned is still free
    // for the build cases.
    const HexCoord lot = Lot();

    struct Case {
        Mode mode;
        HexCoord tile;
        int wood;
        std::optional<std::string> reason;
        Color ring;
    };
    const Case cases[] = {
        {Mode::Build, lot, 200, std::nullopt, HarborPlacer::Ok},
        {Mode::Build, dock, 200, "这里已经有建筑", HarborPlacer::Bad},
        {Mode::Build, lot, 4, "码头仓库材料不够（木5）", HarborPlacer::Bad},
        {Mode::Road, *water, 200, "水上不能修路", HarborPlacer::Bad},
        {Mode::Road, line[0], 0, std::nullopt, HarborPlacer::Ok},
        {Mode::Road, line[1], 0, "码头的木材不够（每格 2）", HarborPlacer::Bad},
        {Mode::Demolish, dock, 200, "这里没有可以拆的东西", HarborPlacer::Nothing},
        {Mode::Demolish, line[0], 200, "拆除道路", HarborPlacer::Bad},
        {Mode::Demolish, house, 200, "拆除house（返还一半材料）", HarborPlacer::Bad},
    };
    // Each case sets its own wood before the tool looks at the tile. With 4 wood the house, which
    // costs 5, is refused; with 0 wood the unpaved line[1] is refused because it needs 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile.ToString());
        Goods(HarborGood::Wood, c.wood);
        if (c.mode == Mode::Build)
            placer->SelectBuilding(Def("house"));
        else
            placer->SetMode(c.mode);
        // Hands the tile over directly, so no camera or pointer position plays a part in the
        // answer.
        placer->PreviewAt(Tile(c.tile));
        EXPECT_EQ(placer->PreviewReason(), c.reason);
        EXPECT_TRUE(RingShown());
        EXPECT_TRUE(SameHue(RingColor(), c.ring));
        if (const SceneObject* ghost = placer->Ghost(); c.mode == Mode::Build && ghost != nullptr) {
            EXPECT_TRUE(GhostShown());
            // The ghost's colour sits on the renderers of its child objects, so the first of them
            // is read, with inactive children included in the search.
            std::vector<MeshRenderer*> parts;
            ghost->GetComponentsInChildren(parts, true);
            ASSERT_FALSE(parts.empty());
            EXPECT_EQ(parts.front()->GetColor("_BaseColor"), HarborGhost::Tint(c.ring));
            EXPECT_FALSE(parts.front()->castShadows);
        }
        // Back to None before the next case. Without this, the second build case would choose the
        // house again and thereby put it back, and the second road case would switch the road mode
        // off.
        placer->Cancel();
    }
    // The last case ended with Cancel(), so this preview runs without a mode.
    placer->PreviewAt(Tile(lot));
    EXPECT_FALSE(placer->PreviewReason()) << "without a mode the tile tells nothing";
    EXPECT_FALSE(RingShown());
}

TEST_F(HarborPlacerTest, TheMouseBuildsInARowInspectsAndDemolishesAndARightClickCancels) {
    Start();
    const HexCoord lot = Lot();
    placer->SelectBuilding(Def("house"));
    Click(lot);
    ASSERT_NE(session->layout.BuildingAt(lot), nullptr);
    // 200 - 5 for the house.
    EXPECT_EQ(Goods(HarborGood::Wood), 195);
    EXPECT_EQ(placer->Current(), Mode::Build) << "the mode stays for the next building";
    Click(lot, MouseButton::Right);
    EXPECT_EQ(placer->Current(), Mode::None);

    // The same left click that built a moment ago now inspects, because the right click has left
    // the placer without a mode.
    Click(lot);
    ASSERT_NE(placer->Inspected(), nullptr);
    EXPECT_EQ(placer->Inspected(), game->BuildingModelAt(lot));
    Click(lot);
    EXPECT_EQ(placer->Inspected(), nullptr) << "a second click closes the card";

    // Opens the card a third time, so that the change of mode has something to close.
    Click(lot);
    placer->SetMode(Mode::Demolish);
    EXPECT_EQ(placer->Inspected(), nullptr);
    Click(lot);
    EXPECT_EQ(session->layout.BuildingAt(lot), nullptr);
    // Half of 5 is rounded down to 2: 195 + 2 = 197.
    EXPECT_EQ(Goods(HarborGood::Wood), 197) << "half the price comes back";
    EXPECT_EQ(placer->Current(), Mode::Demolish);

    // Escape lets go of any mode, and so does opening a panel.
    InputEvent escape;
    escape.type = InputEvent::Type::KeyDown;
    escape.text = "Escape";
    Frame({escape});
    EXPECT_EQ(placer->Current(), Mode::None);
    // Chosen anew because Escape has just emptied the tool; otherwise the panel would have nothing
    // to let go of.
    placer->SelectBuilding(Def("house"));
    hud->Open(HarborHudScreen::Panel::Quests);
    EXPECT_EQ(placer->Current(), Mode::None);
    EXPECT_EQ(placer->Ghost(), nullptr);
}

TEST_F(HarborPlacerTest, ACardDraggedOntoTheIslandBuildsOnceAndATapChoosesOrPutsBack) {
    Start();
    const HexCoord lot = Lot();
    ASSERT_FALSE(hud->Slots().empty());
    ASSERT_EQ(hud->Slots().front().def, &Def("house"));
    // Slot rectangles are in GUI coordinates, while the finger events need screen coordinates.
    const Vec2 card = Screen(hud->Slots().front().rect.Center());
    // While a building is carried the tool picks the tile a little above the finger, so it stays in view.
    const Vec2 drop = Aim(lot) - Vec2(0, PointerInput::PlacementLift * Height);
    auto finger = [](InputEvent::Type type, Vec2 at) {
        InputEvent e = Pointer(type, at);
        e.finger = 1;
        return e;
    };
    Frame({finger(InputEvent::Type::TouchDown, card)});
    EXPECT_EQ(placer->Selected(), &Def("house")) << "the card is picked up as the finger lands";
    // A stop halfway makes this a drag with travel in it, not a jump from the card to the tile.
    Frame({finger(InputEvent::Type::TouchMove, (card + drop) * 0.5f)});
    Frame({finger(InputEvent::Type::TouchMove, drop)});
    Frame({finger(InputEvent::Type::TouchUp, drop)});
    Frame();
    EXPECT_NE(session->layout.BuildingAt(lot), nullptr);
    EXPECT_EQ(placer->Current(), Mode::None) << "a drop places one building";

    // The same tap twice, with the expected choice after each: the first chooses the house, the
    // second puts it back. The cast gives both list entries one pointer type, which the braced
    // list needs.
    for (const HarborBuildingDef* chosen : {&Def("house"), static_cast<const HarborBuildingDef*>(nullptr)}) {
        Frame({finger(InputEvent::Type::TouchDown, card)});
        Frame({finger(InputEvent::Type::TouchUp, card)});
        Frame();
        EXPECT_EQ(placer->Selected(), chosen);
    }
    // Only the dropped house counts. Neither tap built anything, and the dock is not part of this
    // number.
    EXPECT_EQ(session->layout.CountBuilt(), 1);
}

TEST_F(HarborPlacerTest, TheInfoCardLetsGoOfADemolishedBuilding) {
    Start();
    const HexCoord lot = Lot();
    ASSERT_NE(game->Build(Def("house"), lot), nullptr);
    placer->Inspect(Tile(lot));
    ASSERT_NE(placer->Inspected(), nullptr);
    // Demolishes through the game and not through the placer, so the placer has to notice by
    // itself that its building is gone.
    ASSERT_TRUE(game->Demolish(lot));
    // Checked once before a frame has run and once after it: the card must not hold a removed
    // building even for the rest of the current frame.
    EXPECT_EQ(placer->Inspected(), nullptr);
    Frame();
    EXPECT_EQ(placer->Inspected(), nullptr);
}

TEST_F(HarborPlacerTest, AConfirmedRoadIsPaidWrittenAndUndone) {
    Start();
    const std::vector<HexCoord> line = Line();
    placer->SetMode(Mode::Road);
    // The first tile fixes the start of the stroke and the second its end; the placer fills in
    // line[1] between them.
    placer->PreviewRoad(Tile(line[0]));
    placer->PreviewRoad(Tile(line[2]));
    EXPECT_EQ(placer->RoadPreview(), line);
    EXPECT_EQ(placer->RoadRingsShown(), 3);
    EXPECT_FALSE(placer->CanUndoRoad());
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [&](HexCoord c) { return session->layout.IsRoad(c); }))
        << "a preview paves nothing";

    placer->ConfirmRoad();
    for (HexCoord c : line) EXPECT_TRUE(session->layout.IsRoad(c));
    // Three tiles at 2 wood each: 200 - 6 = 194.
    EXPECT_EQ(Goods(HarborGood::Wood), 194);
    EXPECT_EQ(placer->LastRoads(), line);
    EXPECT_EQ(placer->PreviewRoadCount(), 0);
    EXPECT_EQ(placer->RoadRingsShown(), 0);
    // No frame has run since ConfirmRoad(), so the confirmation itself must have written the file.
    EXPECT_EQ(SavedRoads(), line) << "a confirmed road is written at once";

    placer->UndoRoad();
    for (HexCoord c : line) EXPECT_FALSE(session->layout.IsRoad(c));
    // An undo gives back the whole price, 194 + 6 = 200, unlike a demolition, which returns half.
    EXPECT_EQ(Goods(HarborGood::Wood), 200);
    EXPECT_FALSE(placer->CanUndoRoad());
    // The undo reaches the file only with a frame; reading the save before this one could still
    // find the three roads.
    Frame();
    EXPECT_TRUE(SavedRoads().empty()) << "the harbor writes the undo with its next frame";

    // Clearing forgets the stroke: the next tile starts a new one.
    placer->PreviewRoad(Tile(line[0]));
    placer->PreviewRoad(Tile(line[2]));
    placer->ClearRoadPreview();
    EXPECT_EQ(placer->RoadRingsShown(), 0);
    placer->PreviewRoad(Tile(line[2]));
    // Had the old start at line[0] survived the clearing, the preview would hold three tiles here,
    // not one.
    EXPECT_EQ(placer->RoadPreview(), (std::vector<HexCoord>{line[2]}));
}

TEST_F(HarborPlacerTest, AConfirmationThatNoLongerHoldsPavesAndChargesNothing) {
    Start();
    const std::vector<HexCoord> line = Line();
    placer->SetMode(Mode::Road);
    placer->PreviewRoad(Tile(line[0]));
    placer->PreviewRoad(Tile(line[2]));

    // Enough wood for every tile alone, not for the three together.
    Goods(HarborGood::Wood, 5);
    // A confirmation checks the stroke against the present stock, not the stock at preview time: 5
    // covers one tile at 2 but not the 6 that three cost.
    placer->ConfirmRoad();
    EXPECT_EQ(session->rules.outbox.LastToast(), "木材不足，尚未铺路");
    EXPECT_EQ(Goods(HarborGood::Wood), 5);
    EXPECT_EQ(placer->PreviewRoadCount(), 3) << "the preview stays for another try";

    Goods(HarborGood::Wood, 200);
    // Blocks the middle of a stroke that was valid when it was previewed, with enough wood again,
    // so the building is the only reason left to refuse.
    ASSERT_NE(session->build.Build(Def("house"), line[1]), nullptr);
    placer->ConfirmRoad();
    EXPECT_EQ(session->rules.outbox.LastToast(), "这里有建筑，尚未铺路");
    // The stroke is paved whole or not at all: line[0] and line[2] are free, yet they stay unpaved
    // because line[1] is taken.
    for (HexCoord c : line) EXPECT_FALSE(session->layout.IsRoad(c));
    EXPECT_FALSE(placer->CanUndoRoad());
}

TEST_F(HarborPlacerTest, AnOpenPanelHidesTheGhostButKeepsTheRoadPreview) {
    Start();
    const HexCoord lot = Lot();
    placer->SelectBuilding(Def("house"));
    Hover(lot);
    EXPECT_TRUE(GhostShown());
    EXPECT_TRUE(RingShown());
    EXPECT_GT(placer->SpotsShown(), 0);
    HarborHudScreen::TestOpen("quests");
    // Points at the same tile again, so that the placer works out its display with the panel open.
    Hover(lot);
    // The choice survives the panel: the ghost still exists and is merely hidden.
    EXPECT_NE(placer->Ghost(), nullptr);
    EXPECT_FALSE(GhostShown());
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(placer->SpotsShown(), 0);
    HarborHudScreen::TestOpen("");

    const std::vector<HexCoord> line = Line();
    placer->SetMode(Mode::Road);
    placer->PreviewRoad(Tile(line[0]));
    placer->PreviewRoad(Tile(line[2]));
    HarborHudScreen::TestOpen("quests");
    Hover(line[1]);
    // Unlike the hover ring and the spots, the rings of a stroke belong to work not yet confirmed,
    // so they stay visible.
    EXPECT_EQ(placer->RoadRingsShown(), 3);
}

TEST_F(HarborPlacerTest, TheSpotOverlayIsCappedAndRefreshedTwiceASecond) {
    Start();
    int allowed = 0;
    for (const HexTile* tile : grid->TileList())
        if (!session->build.Validate(Def("house"), tile->Coord(), false)) ++allowed;
    placer->SelectBuilding(Def("house"));
    Frame();
    // The overlay shows every allowed tile up to MaxSpots; on an island with more room the count
    // stops at the cap.
    EXPECT_EQ(placer->SpotsShown(), std::min(allowed, HarborPlacer::MaxSpots));

    // Few tiles take an iron mine, so a new one shows in the count, once the overlay is worked out again.
    placer->SelectBuilding(Def("ironmine"));
    Frame();
    const int mines = placer->SpotsShown();
    ASSERT_GE(mines, 2);
    std::optional<HexCoord> vein;
    // Takes the last iron deposit on which a mine may be built now, so that building there removes
    // one spot from the overlay.
    for (const auto& [c, deposit] : session->island.Deposits())
        if (deposit == HarborDeposit::Iron && !session->build.Validate(Def("ironmine"), c, true)) vein = c;
    ASSERT_TRUE(vein);
    ASSERT_NE(game->Build(Def("ironmine"), vein), nullptr);
    // With frames of a sixtieth of a second, ten last about 0.17 seconds, too short for a refresh.
    // The thirty below bring the total to about 0.67 seconds, past the half second.
    Frames(10);
    EXPECT_EQ(placer->SpotsShown(), mines) << "the overlay waits for its half second";
    Frames(30);
    EXPECT_EQ(placer->SpotsShown(), mines - 1);
}

}  // namespace
