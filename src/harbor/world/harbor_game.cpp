/*
 * Ties the harbor's rules to its scene: it creates the session, spawns models, people and ship for
 * what the session holds, and keeps them in step with it. Each frame it runs the session, applies
 * the orders for the ship and captain, moves the porter models, and then hands the queued toasts,
 * sounds, events and popups to the systems that present them. Building, demolishing and road work
 * go to the session first, and the scene changes when the session accepts. Until OnStart has
 * created the session, most calls return an empty or false result. Models are found by tile and
 * held through handles, so a destroyed object reads as null.
 */
#include "harbor/world/harbor_game.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/logistics/harbor_carrier.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/save/save_reset.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_grid_ground.h"
#include "harbor/world/harbor_roads.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_ship.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/analytics/game_analytics.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_tile.h"
#include "presentation/audio/music.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/effects/fx_kit.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/screen_transition.h"
#include "ui/state/harbor_hud.h"
#include "ui/state/start_gate.h"

#include <unordered_set>

namespace {
// Multiplied with a tile's q and r to seed its ore pile, so a tile gets the same seed on each
// load: (1, -1) gives 92821 - 68917 = 23904.
constexpr int OrePileSeedQ = 92821;
constexpr int OrePileSeedR = 68917;
const Vec3 Up{0, 1, 0};
constexpr float PorterLift = 0.02f;

// The sparkle over the dock when porters unload there.
constexpr float DockStarLift = 0.8f;
constexpr float DockStarSize = 0.35f;
constexpr float DockStarSeconds = 0.1f;
constexpr float DockStarIntensity = 1.6f;

// Floating numbers rise from this high above the ship, and a little above a building's roof.
constexpr float ShipTextLift = 2.5f;
constexpr float RoofTextLift = 0.3f;

// The scholar's flash when research is done.
constexpr float ResearchBlastLift = 0.8f;
constexpr float ResearchBlastRadius = 0.5f;
const Color ResearchBlastColor{0.6f, 0.75f, 1, 1};

// The townsfolk stand beside their buildings, the avatar beside the dock.
const Vec3 FolkOffset{0.15f, 0, 0.1f};
const Vec3 PlayerOffset{-0.2f, 0, -0.15f};
// SpawnPeople picks between these two by the shape of the screen.
constexpr float WideFocusDistance = 34;
constexpr float TallFocusDistance = 24;

// The name and look of one townsperson, handed whole to HarborNpc::Init by SpawnPeople.
struct Folk {
    HarborNpc::Role role;
    const char* name;
    bool female;
    Color hair;
    Color top;
    Color bottom;
    std::vector<std::string> accessories;
};

const Folk ScholarLook{HarborNpc::Role::Scholar,
                       "薇拉",
                       true,
                       Color{0.55f, 0.32f, 0.2f, 1},
                       Color{0.48f, 0.42f, 0.62f, 1},
                       Color{0.32f, 0.3f, 0.36f, 1},
                       {"chr_acc_scarf_01"}};
const Folk ShipwrightLook{HarborNpc::Role::Shipwright,
                          "阿铁",
                          false,
                          Color{0.18f, 0.14f, 0.12f, 1},
                          Color{0.55f, 0.4f, 0.3f, 1},
                          Color{0.3f, 0.32f, 0.38f, 1},
                          {"chr_acc_axe_01", "chr_acc_beanie_01"}};
const Folk CaptainLook{HarborNpc::Role::Captain,
                       "莫船长",
                       false,
                       Color{0.7f, 0.7f, 0.72f, 1},
                       Color{0.24f, 0.3f, 0.46f, 1},
                       Color{0.26f, 0.24f, 0.22f, 1},
                       {"chr_acc_sailorcap_01"}};

// Collect leaves the switch and shares the last return, which also covers a value outside the
// cases.
SfxId SoundOf(HarborSound sound) {
    switch (sound) {
    case HarborSound::Hit: return SfxId::Hit;
    case HarborSound::Build: return SfxId::Build;
    case HarborSound::Collect: break;
    }
    return SfxId::Collect;
}
}  // namespace

HarborGame::HarborGame() : savePath(HarborSaveFile::DefaultPath()) {}

// Clears the shared pointer only while it still names this root, so a newer root that has taken it
// over keeps it. OnDestroy does the same.
HarborGame::~HarborGame() {
    if (current == this) current = nullptr;
}

void HarborGame::OnCreate() {
    // A new root always writes again after a save wipe reloaded the scene.
    SaveReset::Clear();
    current = this;
    // Both callbacks capture this, so OnDestroy must disconnect them. A pause before OnStart does
    // no harm to the save, since Write returns false without a session.
    paused = Lifecycle::Paused.Connect([this](bool isPaused) {
        if (isPaused) Write();
    });
    quitting = Lifecycle::Quitting.Connect([this] { Write(); });
}

void HarborGame::OnDestroy() {
    paused.Disconnect();
    quitting.Disconnect();
    if (current == this) current = nullptr;
}

void HarborGame::OnStart() {
    // Leaving here keeps session null, which OnUpdate and the building methods test before doing
    // anything.
    if (catalog == nullptr || grid == nullptr) {
        Log::Error("The harbor root has no catalogue or no island; the harbor does not start");
        return;
    }
    session = std::make_unique<HarborSession>(grid->Map(), *catalog, savePath);
    // Works on the session's own rules, so the session has to be created first.
    expeditions = std::make_unique<HarborExpeditions>(session->rules);
    // Models are taken down through this callback while the state is still at hand; that is why
    // Demolish itself refreshes only the roads.
    session->onRemoving = [this](HarborBuildingState& b) { HideBuilding(b.Coord()); };
    session->logistics.onDockReceived = [this](HarborGood good, int) { OnDockReceived(good); };
    // A popup component already in the scene is reused; otherwise one is added to this object.
    floatingText = Handle<FloatingText>(World::FindFirst<FloatingText>());
    if (!floatingText) floatingText = Handle<FloatingText>(Owner().AddComponent<FloatingText>());
    grid->SetLightSource(this, HarborIsland::Centre, LightRadius);
    SceneObject& roadsObject = grid->Owner().CreateChild("Roads");
    auto& roadsComponent = roadsObject.AddComponent<HarborRoads>();
    roadsComponent.Bind(*grid, session->layout);
    roads = Handle<HarborRoads>(roadsComponent);
    // The steps from here depend on each other: RebuildModels reads the buildings in the layout,
    // and SpawnShip looks up the dock's model that RebuildModels has made.
    session->Start();
    RebuildModels();
    SpawnPeople();
    SpawnShip();

    HarborSave& save = session->save;
    // While the start gate is closed, a player with no run behind them waits and OnUpdate tries
    // again; the rest of the start still goes on. When the run leaves at once, the return skips
    // the music, story and report below.
    if (StartGate::Blocking() && !save.firstRunStarted && save.expeditions <= 0) {
        pendingFirstRun = true;
    } else if (TryStartFirstRun()) {
        return;
    }

    Music::Play(MusicTrack::Harbor);
    // Taken before the report is consumed: a relaunch is due only when a run has just come back.
    const bool relaunch = ExpeditionBridge::AutoRelaunch && ExpeditionBridge::Pending.has_value();
    if (std::optional<ExpeditionReport> report = ExpeditionBridge::TakePending()) expeditions->ProcessReturn(*report);
    session->rules.research.RefreshTowerUnlocks();
    session->rules.story.PlayStory("intro");
    session->rules.quests.EnsureTutorial();
    // The report has been taken from the bridge by now, so its results are written at once rather
    // than at the next request.
    Write();
    ExpeditionBridge::AutoRelaunch = false;
    // An active story holds back the automatic relaunch. Otherwise the expedition card is emptied
    // and OnUpdate launches when the curtain is done.
    if (relaunch && session->rules.story.ActiveStory() == nullptr) {
        expeditions->card = {};
        pendingRelaunch = true;
    }
    HandOnOutbox();
}

void HarborGame::OnUpdate() {
    if (!session) return;
    if (pendingFirstRun && !StartGate::Blocking()) {
        // Cleared before the attempt, because TryStartFirstRun may set it again to ask for another
        // try.
        pendingFirstRun = false;
        TryStartFirstRun();
    }
    // The harbor starts while the curtain that brought it here is still opening; an automatic relaunch
    // waits for it rather than being dropped.
    if (pendingRelaunch && !ScreenTransition::Busy()) {
        // Cleared whatever the launch returns, so an automatic relaunch is tried once.
        pendingRelaunch = false;
        LaunchExpedition(false);
    }
    const float dt = Time::Delta();
    HarborShip* merchant = ship.Get();
    const std::optional<ShipState> shipState =
        merchant != nullptr ? std::optional<ShipState>(merchant->Current()) : std::nullopt;
    // The session is told the ship's state as it stood before this frame's orders; without a ship
    // it gets an empty state. It receives both scaled and unscaled time.
    const HarborEconomy::ShipOrders orders =
        session->Frame(dt, Time::UnscaledDelta(), shipState, HarborHUD::TradeOpen());
    if (merchant != nullptr) {
        if (orders.arrive) merchant->Arrive();
        if (orders.leave) merchant->Leave();
    }
    // SpawnPeople leaves the captain inactive, so these orders are what bring him into view and
    // send him away.
    if (HarborNpc* c = captain.Get()) {
        if (orders.showCaptain) c->Owner().SetActive(true);
        if (orders.hideCaptain) c->Owner().SetActive(false);
    }
    // Runs after the session's frame so the models follow the porters' new positions. The outbox
    // comes last, so what this frame queued is presented in the same frame.
    FollowPorters(dt);
    HandOnOutbox();
}

// Gives each porter a model, moves it, and then removes the models of porters that have left.
// Models are matched by porter id, not by their place in the list.
void HarborGame::FollowPorters(float dt) {
    const auto& porters = session->logistics.Porters();
    for (const auto& porter : porters) {
        // A new id gets an empty handle here, so a porter without a model and one whose model was
        // destroyed are both given a new one below.
        Handle<HarborCarrier>& model = carriers[porter->Id()];
        if (!model) {
            SceneObject& object = grid->Owner().CreateChild("搬运工");
            object.SetLocalPosition(porter->position + Up * PorterLift);
            auto& carrier = object.AddComponent<HarborCarrier>();
            carrier.Init(porter->Id(), people, porter->wagon);
            model = Handle<HarborCarrier>(carrier);
        }
        if (HarborCarrier* carrier = model.Get()) carrier->Follow(*porter, dt);
    }
    // Every porter has its model by now, so only more models than porters means that some porters left,
    // which is seldom: the others' ids are looked up only then.
    if (carriers.size() == porters.size()) return;
    std::unordered_set<int> live;
    for (const auto& porter : porters) live.insert(porter->Id());
    // An entry whose object is already gone is simply dropped. For models 1, 2, 3 and porters 1,
    // 3, only model 2 is destroyed.
    std::erase_if(carriers, [&live](const auto& entry) {
        if (live.contains(entry.first)) return false;
        if (HarborCarrier* carrier = entry.second.Get()) World::Destroy(carrier->Owner());
        return true;
    });
}

// Null both for an unknown id and for a model that has been destroyed.
const HarborCarrier* HarborGame::CarrierOf(int porterId) const {
    auto found = carriers.find(porterId);
    return found == carriers.end() ? nullptr : found->second.Get();
}

// Null when the tile has no model. HideBuilding erases the entry at once, so a building that is
// still collapsing is not found here.
HarborBuilding* HarborGame::BuildingModelAt(HexCoord at) const {
    auto found = models.find(at);
    return found == models.end() ? nullptr : found->second.Get();
}

void HarborGame::OnDockReceived(HarborGood good) {
    const HarborBuilding* dock = BuildingModelAt(session->DockCoord());
    // The tile alone is not enough: the model must still hold its state, which it lets go of on
    // demolition, and that state must be of the dock's kind.
    if (dock == nullptr || dock->State() == nullptr || dock->State()->Def().id != HarborIsland::DockId) return;
    FxKit::Star(dock->Owner().Position() + Up * DockStarLift, DockStarSize, HarborGoods::ColorOf(good), DockStarSeconds,
                DockStarIntensity);
}

void HarborGame::SpawnPeople() {
    const HarborLayout& layout = session->layout;
    // Picks a free tile next to the building, or the building's own tile when no neighbor is free.
    auto stand = [this, &layout](HexCoord near) {
        const std::optional<HexCoord> free = layout.FreeNeighbor(near);
        return free ? Stand(*free) : Stand(near);
    };
    // The offset is added to the top of the chosen tile, so the person stands beside its middle
    // and not on it.
    auto place = [this, &stand](const Folk& folk, HexCoord near) {
        SceneObject& object = World::CreateObject(folk.name);
        object.SetPosition(stand(near) + FolkOffset);
        auto& npc = object.AddComponent<HarborNpc>();
        npc.Init(folk.role, folk.name, people, folk.female, folk.hair, folk.top, folk.bottom, folk.accessories);
        return Handle<HarborNpc>(npc);
    };
    scholar = place(ScholarLook, session->RecordsCoord());
    shipwright = place(ShipwrightLook, session->ShipyardCoord());
    captain = place(CaptainLook, session->DockCoord());
    // The captain comes ashore with the ship.
    captain.Get()->Owner().SetActive(false);

    // The walker below receives a raw pointer to this ground, so it is kept in a member and must
    // live as long as the walker uses it.
    walkGround = std::make_unique<HarborGridGround>(*grid, layout);
    SceneObject& avatar = World::CreateObject("小守");
    avatar.SetPosition(stand(session->DockCoord()) + PlayerOffset);
    auto& walker = avatar.AddComponent<HarborPlayer>();
    walker.grid = walkGround.get();
    if (cameraRig != nullptr) {
        // The follow callback holds a handle rather than the pointer, so it does nothing once the
        // camera rig is destroyed.
        Handle<IsoCameraController> rig(*cameraRig);
        walker.follow = [rig](Vec3 at) {
            if (IsoCameraController* r = rig.Get()) r->Follow(at);
        };
    }
    // The ground and the follow callback are set before Init, so both are in place when it runs.
    walker.Init(people);
    player = Handle<HarborPlayer>(walker);
    if (cameraRig != nullptr) {
        cameraRig->keyboardPan = false;
        // A square screen counts as wide: 1920 by 1080 starts at distance 34, 1080 by 1920 at 24.
        const bool wide = Camera::ScreenWidth() >= Camera::ScreenHeight();
        cameraRig->FocusOn(avatar.Position(), wide ? WideFocusDistance : TallFocusDistance);
    }
}

void HarborGame::SpawnShip() {
    SceneObject& object = World::CreateObject("海鸥号");
    auto& merchant = object.AddComponent<HarborShip>();
    // These stand when no dock model is found: the ship is then set up at the origin with the sea
    // towards -z.
    Vec3 seaDirection(0, 0, -1);
    Vec3 dockPoint(0);
    if (const HarborBuilding* dock = BuildingModelAt(session->DockCoord());
        dock != nullptr && dock->State() != nullptr && dock->State()->Def().id == HarborIsland::DockId) {
        dockPoint = dock->Owner().Position();
        // The sea direction is the way the dock's child named "Visual" faces. If that child is
        // renamed, the ship falls back to -z whichever way the dock is turned.
        for (const auto& child : dock->Owner().Children())
            if (child->Name() == "Visual") seaDirection = child->Forward();
    }
    merchant.Init(dockPoint, seaDirection, HexGrid::HeightOf(TerrainType::Water), grid);
    ship = Handle<HarborShip>(merchant);
}

// Returns true only when the run has left. OnStart and OnUpdate both call it, and it books its own
// retry through pendingFirstRun.
bool HarborGame::TryStartFirstRun() {
    // Either the member or a stored preference of 1 turns the first run off; a missing preference
    // reads as 0.
    const bool skip = SkipFirstRun || Preferences::GetInt(SkipFirstRunPref, 0) == 1;
    if (!expeditions->FirstRunDue(skip, CheckpointWaiting())) return false;
    // The run counts as started only once it has really left: while the curtain is busy the launch waits
    // for a later frame instead of being lost.
    if (ScreenTransition::Busy() || !LaunchExpedition(true)) {
        // A busy curtain or a refused launch is tried again on a later update, unless a checkpoint
        // is waiting; then no retry is booked.
        pendingFirstRun = !CheckpointWaiting();
        return false;
    }
    // Marked after the launch has succeeded, so the save needs this further write to hold the
    // mark.
    expeditions->MarkFirstRunStarted();
    Write();
    return true;
}

// False until OnStart has created the expeditions. Write is handed on as a callback, so the launch
// can save the harbor itself.
bool HarborGame::LaunchExpedition(bool tutorial) {
    if (!expeditions) return false;
    return expeditions->Launch(tutorial, CheckpointWaiting(), [this] { Write(); });
}

bool HarborGame::LaunchEndless() {
    if (!expeditions) return false;
    return expeditions->LaunchEndless(CheckpointWaiting(), [this] { Write(); });
}

// False when there is no session yet or when the session's own write fails.
bool HarborGame::Write() {
    return session && session->Write();
}

// The session decides and owns the new state; a null result means nothing was built and the scene
// is left alone. The returned pointer is borrowed.
HarborBuildingState* HarborGame::Build(const HarborBuildingDef& def, std::optional<HexCoord> tile) {
    if (!session) return nullptr;
    HarborBuildingState* built = session->build.Build(def, tile);
    if (built == nullptr) return nullptr;
    // The suggested tile is taken now; the guide picks the next at once.
    guide.Reset();
    // Not instant, so a building placed by the player pops in with its effects, unlike those shown
    // by RebuildModels.
    ShowBuilding(*built, false);
    RefreshRoadsAround(built->Coord());
    return built;
}

bool HarborGame::Demolish(std::optional<HexCoord> tile) {
    if (!session || !session->build.Demolish(tile)) return false;
    // Reading the tile here relies on the session refusing an empty one. The model is already
    // handled through onRemoving.
    RefreshRoadsAround(*tile);
    return true;
}

// As in Demolish, the tile is read only after the session has accepted it, so an empty tile must
// be refused there.
bool HarborGame::BuildRoad(std::optional<HexCoord> tile, bool quiet) {
    if (!session || !session->build.BuildRoad(tile, quiet)) return false;
    RefreshRoadsAround(*tile);
    return true;
}

void HarborGame::UndoRoads(std::span<const HexCoord> tiles) {
    if (!session) return;
    session->build.UndoRoads(tiles);
    // Refreshed after all the roads are undone, so each refresh works from the final layout and
    // not from a half-removed line.
    for (HexCoord at : tiles) RefreshRoadsAround(at);
}

void HarborGame::RefreshRoadsAround(HexCoord at) {
    if (HarborRoads* r = roads.Get()) r->RefreshAround(at);
}

// Turns the current tutorial quest into a point in the world. The result is empty when there is
// nothing to point at, such as a building without a model or a person who is gone.
std::optional<Vec3> HarborGame::GuideTarget() {
    if (!session) return std::nullopt;
    const HarborQuest* quest = session->rules.quests.Tutorial();
    const auto modelOf = [this](HexCoord at) -> std::optional<Vec3> {
        if (const HarborBuilding* model = BuildingModelAt(at)) return model->Owner().Position();
        return std::nullopt;
    };
    const auto where = [](const HarborNpc* npc) -> std::optional<Vec3> {
        if (npc == nullptr) return std::nullopt;
        return npc->Owner().Position();
    };
    // The quest may be null here. The SuggestedTile case reads its target, so AimFor must give
    // that aim only for a real quest.
    switch (HarborGuide::AimFor(quest)) {
    case HarborGuide::Aim::None: return std::nullopt;
    case HarborGuide::Aim::Dock: return modelOf(session->DockCoord());
    // The captain is the target only while the ship is docked, since he is hidden at other times;
    // until then the dock is.
    case HarborGuide::Aim::CaptainOrDock: {
        const HarborShip* merchant = Ship();
        if (merchant != nullptr && merchant->Docked() && Captain() != nullptr) return where(Captain());
        return modelOf(session->DockCoord());
    }
    case HarborGuide::Aim::Shipwright: return where(Shipwright());
    case HarborGuide::Aim::Scholar: return where(Scholar());
    // Takes the first building in layout order that produces, works and has no resident. If its
    // model is missing, the search does not go on to the next.
    case HarborGuide::Aim::IdleProducer:
        for (const HarborBuildingState* building : session->layout.Buildings())
            if (building->Def().produces && building->Working() && building->resident.empty())
                return modelOf(building->Coord());
        return std::nullopt;
    // The candidates are all land tiles. The roads and the dock are passed as anchors, so the dock
    // still serves as one when no road exists.
    case HarborGuide::Aim::SuggestedTile: {
        const HarborBuildingDef* kind = catalog->Building(quest->target);
        if (kind == nullptr) return std::nullopt;
        std::vector<HexCoord> land;
        for (const IslandTile* tile : session->island.LandTiles()) land.push_back(tile->coord);
        std::vector<HexCoord> anchors = session->layout.Roads();
        anchors.push_back(session->DockCoord());
        // Validate returns a problem, so an empty result marks a tile where this kind may be
        // built. Unscaled time is passed, which the game's time scale does not change.
        const std::optional<HexCoord> tile = guide.SuggestTile(
            quest->target, Time::UnscaledDelta(), land, anchors, session->DockCoord(),
            [this, kind](HexCoord at) { return !session->build.Validate(*kind, at, false).has_value(); });
        if (!tile) return std::nullopt;
        return Stand(*tile);
    }
    }
    return std::nullopt;
}

// The point on top of a tile: a tile at height 0.5 with a top height of 0.25 gives 0.75. A missing
// tile gives a default vector, so callers should pass tiles of this island.
Vec3 HarborGame::Stand(HexCoord at) const {
    HexTile* tile = grid->TryGetTile(at);
    if (tile == nullptr) return {};
    return tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
}

// The ore piles come before the buildings because ShowBuilding hides the pile on its tile, and it
// can hide only piles that are already listed. The roads are rebuilt last.
void HarborGame::RebuildModels() {
    SceneObject& parent = grid->Owner();
    // Optional: without this model the centre tile keeps its props.
    if (oldCorvaneModel) {
        if (HexTile* centre = grid->TryGetTile(HarborIsland::Centre)) {
            SceneObject& tower = oldCorvaneModel.Instantiate(parent);
            tower.SetPosition(centre->Owner().Position());
            centre->ClearRemovableProps();
        }
    }
    for (const auto& [coord, deposit] : session->island.Deposits()) {
        HexTile* tile = grid->TryGetTile(coord);
        if (tile == nullptr) continue;
        tile->ClearRemovableProps();
        SceneObject& pile = HarborVisuals::OrePile(parent, deposit, coord.q * OrePileSeedQ + coord.r * OrePileSeedR);
        pile.SetPosition(tile->Owner().Position());
        // Kept by tile so that ShowBuilding and HideBuilding can switch the pile off and on. The
        // pointer is not owning; the pile belongs to the grid's object.
        orePiles[coord] = &pile;
    }
    // Instant, so buildings that were already in the layout appear without puffs or build sounds.
    for (HarborBuildingState* b : session->layout.Buildings()) ShowBuilding(*b, true);
    if (HarborRoads* r = roads.Get()) r->RebuildAll();
}

void HarborGame::ShowBuilding(HarborBuildingState& building, bool instant) {
    const HexCoord at = building.Coord();
    HexTile* tile = grid->TryGetTile(at);
    if (tile == nullptr) return;
    // The pile is hidden and not destroyed, since HideBuilding brings it back when the building
    // goes.
    if (auto pile = orePiles.find(at); pile != orePiles.end()) pile->second->SetActive(false);
    models[at] =
        Handle<HarborBuilding>(HarborBuilding::Create(building, *tile, *grid, grid->Owner(), instant, borrowVisual));
}

void HarborGame::HideBuilding(HexCoord at) {
    if (auto model = models.find(at); model != models.end()) {
        // The model must let go of the state now, because its collapse goes on after the building
        // has been removed. The object destroys itself when the collapse ends.
        if (HarborBuilding* b = model->second.Get()) b->Demolish();
        models.erase(model);
    }
    if (auto pile = orePiles.find(at); pile != orePiles.end()) pile->second->SetActive(true);
}

// Presents everything the rules have queued and then empties the queue. The rules only record what
// happened, so this is where it reaches the sound, analytics and popup systems.
void HarborGame::HandOnOutbox() {
    HarborOutbox& outbox = session->rules.outbox;
    // One toast is shown at a time: when several were queued since the last call, the newest wins.
    // With none queued, the earlier toast and its time stay as they are.
    if (!outbox.toasts.empty()) {
        ToastText = outbox.toasts.back().text;
        ToastTone = outbox.toasts.back().tone;
        ToastTime = Time::UnscaledNow();
    }
    for (const HarborSoundCue& cue : outbox.sounds) Sfx::Play(SoundOf(cue.sound), cue.volume, cue.pitchVariance);
    for (const HarborAnalytics& event : outbox.events) {
        AnalyticsProps props;
        for (const auto& [name, value] : event.properties) {
            const std::string& key = name;  // Lambdas cannot capture a structured binding on every compiler.
            // The visitor passes each value on with its own type, so numbers and texts reach Set
            // without being converted here.
            std::visit([&props, &key](const auto& v) { props.Set(key, v); }, value);
        }
        GameAnalytics::Event(event.name, props);
    }
    if (FloatingText* popups = floatingText.Get()) {
        for (const HarborFloatingText& text : outbox.floats) {
            // Stays empty when the ship or the building is gone, and the text is then dropped
            // instead of appearing at the origin.
            std::optional<Vec3> at;
            if (text.anchor == HarborFloatingText::Anchor::Ship) {
                if (const HarborShip* merchant = ship.Get()) at = merchant->Owner().Position() + Up * ShipTextLift;
            } else if (const HarborBuilding* b = BuildingModelAt(text.at)) {
                // Height is 1 until the model has been measured, so a text on a new building may
                // start 1 + 0.3 = 1.3 above its base.
                at = b->Owner().Position() + Up * (b->Height() + RoofTextLift);
            }
            if (at) popups->Spawn(*at, text.text, text.color, text.scale);
        }
    }
    if (outbox.researchDone)
        if (const HarborNpc* vera = scholar.Get())
            FxKit::Blast(vera->Owner().Position() + Up * ResearchBlastLift, ResearchBlastRadius, ResearchBlastColor,
                         false);
    if (outbox.userUpdateRequested) GameAnalytics::UpdateUser();
    // However many rules asked for a write since the last call, the save is written once here.
    if (outbox.writeRequested) Write();
    // Without this the next call would play the same sounds and send the same events again.
    outbox.Clear();
}
