#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "harbor/catalog/harbor_good.h"
#include "harbor/story/harbor_guide.h"
#include "harbor/world/harbor_building.h"
#include "harbor/world/harbor_outbox.h"
#include "harbor_ui/models/harbor_model.h"
#include "island/hex/hex_coord.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

class FloatingText;
class HarborBuildingState;
class HarborCarrier;
class HarborExpeditions;
class HarborGridGround;
class HarborNpc;
class HarborPlayer;
class HarborRoads;
class HarborSession;
class HarborShip;
class HexGrid;
class IsoCameraController;
class SceneObject;
struct HarborBuildingDef;
struct HarborCatalog;
struct SurvivorCatalog;

/// The root of the harbor scene. It loads the harbor (or sets it up the first time), shows its buildings,
/// roads and ore piles on the island, puts the townsfolk, the avatar, the porters and the merchant ship
/// there, runs the harbor each frame, hands the rules' toasts, floating numbers, sounds and analytics on,
/// writes the save when asked, on pause and on quit, and sends expeditions out. Everything else in the
/// harbor reaches it through Current(). Main thread only.
class HarborGame : public Component {
public:
    static constexpr std::string_view SkipFirstRunPref = "corvane_test_skip_first_run";
    /// The whole island is lit: the harbor has no night.
    static constexpr int LightRadius = 99;

    /// Set by the scene before the first frame; both must outlive the root.
    std::shared_ptr<const HarborCatalog> catalog;
    HexGrid* grid = nullptr;
    /// The dark old beacon on the island centre; empty for none.
    HarborModel oldCorvaneModel;
    std::filesystem::path savePath;
    /// Looks of the townsfolk, the avatar and the porters; null for the primitive people.
    const SurvivorCatalog* people = nullptr;
    /// The scene's camera rig, pointed at the avatar at start; null for none.
    IsoCameraController* cameraRig = nullptr;
    /// The run's model of a building a harbor kind borrows; empty, or false, for the harbor's own shape.
    HarborBuilding::Borrow borrowVisual;
    /// Whether a suspended run waits in its checkpoint. The run's checkpoint answers it once the scene
    /// wires it; empty means no run waits.
    std::function<bool()> checkpointWaiting;
    /// Never set by the game: tests use it to keep the tutorial run from leaving.
    static inline bool SkipFirstRun = false;

    /// The live root, or null outside the harbor scene.
    static HarborGame* Current() { return current; }

    HarborGame();
    ~HarborGame() override;

    /// Null until the first frame has started the harbor.
    HarborSession* Session() const { return session.get(); }
    HarborExpeditions* Expeditions() const { return expeditions.get(); }
    /// The scene's parts, null until the first frame has made them.
    HarborShip* Ship() const { return ship.Get(); }
    HarborRoads* Roads() const { return roads.Get(); }
    HarborPlayer* Player() const { return player.Get(); }
    HarborNpc* Captain() const { return captain.Get(); }
    HarborNpc* Scholar() const { return scholar.Get(); }
    HarborNpc* Shipwright() const { return shipwright.Get(); }
    /// The model of the building on the tile, or null.
    HarborBuilding* BuildingModelAt(HexCoord at) const;
    /// The porters' models, one for each porter of the dispatcher.
    int CarrierCount() const { return static_cast<int>(carriers.size()); }
    const HarborCarrier* CarrierOf(int porterId) const;

    /// The build tool's calls: the rules decide, and an allowed change is shown at once. A refusal is
    /// toasted; null or false.
    HarborBuildingState* Build(const HarborBuildingDef& def, std::optional<HexCoord> tile);
    bool Demolish(std::optional<HexCoord> tile);
    /// Paves one tile of a stroke; the build tool writes once the stroke is confirmed.
    bool BuildRoad(std::optional<HexCoord> tile, bool quiet);
    /// Takes back a confirmed stroke with the full price.
    void UndoRoads(std::span<const HexCoord> tiles);
    /// Sends a normal expedition out; false when it did not leave.
    bool LaunchExpedition(bool tutorial);
    bool LaunchEndless();
    /// Writes the save; never throws.
    bool Write();
    /// Where the guide arrow points for the open tutorial quest, in world space; none without one.
    std::optional<Vec3> GuideTarget();

    /// The latest toast, for the HUD; ToastTime is unscaled time.
    std::string ToastText;
    HarborTone ToastTone = HarborTone::TextSoft;
    float ToastTime = -10;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RebuildModels();
    void ShowBuilding(HarborBuildingState& building, bool instant);
    void HideBuilding(HexCoord at);
    void RefreshRoadsAround(HexCoord at);
    void SpawnPeople();
    void SpawnShip();
    /// Makes and drops porter models to match the dispatcher's porters, and poses them.
    void FollowPorters(float dt);
    void OnDockReceived(HarborGood good);
    Vec3 Stand(HexCoord at) const;
    /// Hands the rules' wishes on: the last toast to the HUD, floating numbers to the scene's popups,
    /// sounds to the speakers, events to analytics.
    void HandOnOutbox();
    bool CheckpointWaiting() const { return checkpointWaiting && checkpointWaiting(); }
    bool TryStartFirstRun();

    static inline HarborGame* current = nullptr;

    std::unique_ptr<HarborSession> session;
    std::unique_ptr<HarborExpeditions> expeditions;
    std::unique_ptr<HarborGridGround> walkGround;
    std::unordered_map<HexCoord, Handle<HarborBuilding>> models;
    std::unordered_map<HexCoord, SceneObject*> orePiles;
    std::unordered_map<int, Handle<HarborCarrier>> carriers;
    Handle<HarborRoads> roads;
    Handle<HarborShip> ship;
    Handle<HarborPlayer> player;
    Handle<HarborNpc> captain;
    Handle<HarborNpc> scholar;
    Handle<HarborNpc> shipwright;
    Handle<FloatingText> floatingText;
    HarborGuide guide;
    bool pendingFirstRun = false;
    bool pendingRelaunch = false;
    Connection paused;
    Connection quitting;
};
