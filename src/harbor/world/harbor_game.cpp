#include "harbor/world/harbor_game.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/preferences.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/save/save_reset.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/analytics/game_analytics.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/music.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/screen_transition.h"
#include "ui/state/start_gate.h"

namespace {
constexpr int OrePileSeedQ = 92821;
constexpr int OrePileSeedR = 68917;
constexpr int DirectionCount = 6;
const Color RoadColor = Math::Rgb(150, 120, 90);
// Roads lie just above the tile's top, so the ground never shows through them.
constexpr float RoadLift = 0.01f;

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

HarborGame::~HarborGame() {
    if (current == this) current = nullptr;
}

void HarborGame::OnCreate() {
    // A new root always writes again after a save wipe reloaded the scene.
    SaveReset::Clear();
    current = this;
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
    if (catalog == nullptr || grid == nullptr) {
        Log::Error("The harbor root has no catalogue or no island; the harbor does not start");
        return;
    }
    session = std::make_unique<HarborSession>(grid->Map(), *catalog, savePath);
    expeditions = std::make_unique<HarborExpeditions>(session->rules);
    session->build.onRemoving = [this](HarborBuildingState& b) { HideBuilding(b.Coord()); };
    grid->SetLightSource(this, HarborIsland::Centre, LightRadius);
    session->Start();
    RebuildModels();

    HarborSave& save = session->save;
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
    Write();
    ExpeditionBridge::AutoRelaunch = false;
    if (relaunch && session->rules.story.ActiveStory() == nullptr) {
        expeditions->card = {};
        pendingRelaunch = true;
    }
    HandOnOutbox();
}

void HarborGame::OnUpdate() {
    if (!session) return;
    if (pendingFirstRun && !StartGate::Blocking()) {
        pendingFirstRun = false;
        TryStartFirstRun();
    }
    // The harbor starts while the curtain that brought it here is still opening; an automatic relaunch
    // waits for it rather than being dropped.
    if (pendingRelaunch && !ScreenTransition::Busy()) {
        pendingRelaunch = false;
        LaunchExpedition(false);
    }
    // The merchant ship and the porters are scene actors of their own; until the scene has them the ship
    // is reported away and nothing is carried.
    session->Frame(Time::Delta(), Time::UnscaledDelta(), std::nullopt, false);
    HandOnOutbox();
}

bool HarborGame::TryStartFirstRun() {
    const bool skip = SkipFirstRun || Preferences::GetInt(SkipFirstRunPref, 0) == 1;
    if (!expeditions->FirstRunDue(skip, CheckpointWaiting())) return false;
    // The run counts as started only once it has really left: while the curtain is busy the launch waits
    // for a later frame instead of being lost.
    if (ScreenTransition::Busy() || !LaunchExpedition(true)) {
        pendingFirstRun = !CheckpointWaiting();
        return false;
    }
    expeditions->MarkFirstRunStarted();
    Write();
    return true;
}

bool HarborGame::LaunchExpedition(bool tutorial) {
    if (!expeditions) return false;
    return expeditions->Launch(tutorial, CheckpointWaiting(), [this] { Write(); });
}

bool HarborGame::LaunchEndless() {
    if (!expeditions) return false;
    return expeditions->LaunchEndless(CheckpointWaiting(), [this] { Write(); });
}

bool HarborGame::Write() {
    return session && session->Write();
}

HarborBuildingState* HarborGame::Build(const HarborBuildingDef& def, std::optional<HexCoord> tile) {
    if (!session) return nullptr;
    HarborBuildingState* built = session->build.Build(def, tile);
    if (built == nullptr) return nullptr;
    ShowBuilding(*built);
    RefreshRoadsAround(built->Coord());
    return built;
}

bool HarborGame::Demolish(std::optional<HexCoord> tile) {
    if (!session || !session->build.Demolish(tile)) return false;
    RefreshRoadsAround(*tile);
    return true;
}

bool HarborGame::BuildRoad(std::optional<HexCoord> tile, bool quiet) {
    if (!session || !session->build.BuildRoad(tile, quiet)) return false;
    RefreshRoadsAround(*tile);
    return true;
}

void HarborGame::UndoRoads(std::span<const HexCoord> tiles) {
    if (!session) return;
    session->build.UndoRoads(tiles);
    for (HexCoord at : tiles) RefreshRoadsAround(at);
}

void HarborGame::RefreshRoadsAround(HexCoord at) {
    ShowRoad(at);
    for (int dir = 0; dir < DirectionCount; ++dir) ShowRoad(at.Neighbor(dir));
}

void HarborGame::ShowRoad(HexCoord at) {
    if (auto old = roadModels.find(at); old != roadModels.end()) {
        World::Destroy(*old->second);
        roadModels.erase(old);
    }
    const HarborLayout& layout = session->layout;
    if (!layout.IsRoad(at) || grid->TryGetTile(at) == nullptr) return;
    std::vector<bool> joined(DirectionCount, false);
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = at.Neighbor(dir);
        joined[static_cast<std::size_t>(dir)] =
            (layout.IsRoad(n) || layout.BuildingAt(n) != nullptr) && grid->CanStep(at, n);
    }
    SceneObject& road = grid->Owner().CreateChild("Road");
    road.SetPosition(Stand(at) + Vec3(0, RoadLift, 0));
    road.AddComponent<MeshRenderer>(HarborVisuals::RoadMesh(grid->Map().HexSize(), joined),
                                    HarborVisuals::Mat(RoadColor, 0));
    roadModels[at] = &road;
}

Vec3 HarborGame::Stand(HexCoord at) const {
    HexTile* tile = grid->TryGetTile(at);
    if (tile == nullptr) return {};
    return tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
}

void HarborGame::RebuildModels() {
    SceneObject& parent = grid->Owner();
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
        orePiles[coord] = &pile;
    }
    for (const HarborBuildingState* b : session->layout.Buildings()) ShowBuilding(*b);
    for (HexCoord road : session->layout.Roads()) ShowRoad(road);
}

void HarborGame::ShowBuilding(const HarborBuildingState& building) {
    const HexCoord at = building.Coord();
    HexTile* tile = grid->TryGetTile(at);
    if (tile == nullptr) return;
    // No tree or rock of the island's dressing grows through a building.
    tile->ClearRemovableProps();
    if (auto pile = orePiles.find(at); pile != orePiles.end()) pile->second->SetActive(false);
    SceneObject& model = HarborVisuals::Build(building.Def().shape, grid->Owner());
    model.SetPosition(Stand(at));
    models[at] = &model;
}

void HarborGame::HideBuilding(HexCoord at) {
    if (auto model = models.find(at); model != models.end()) {
        World::Destroy(*model->second);
        models.erase(model);
    }
    if (auto pile = orePiles.find(at); pile != orePiles.end()) pile->second->SetActive(true);
}

void HarborGame::HandOnOutbox() {
    HarborOutbox& outbox = session->rules.outbox;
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
            std::visit([&props, &key](const auto& v) { props.Set(key, v); }, value);
        }
        GameAnalytics::Event(event.name, props);
    }
    if (outbox.userUpdateRequested) GameAnalytics::UpdateUser();
    if (outbox.writeRequested) Write();
    outbox.Clear();
}
