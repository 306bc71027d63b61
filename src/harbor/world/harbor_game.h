#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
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

class HarborBuildingState;
class HarborExpeditions;
class HarborSession;
class HexGrid;
class SceneObject;
struct HarborBuildingDef;
struct HarborCatalog;

/// The root of the harbor scene. It loads the harbor (or sets it up the first time), shows its buildings and
/// ore piles on the island, runs the harbor each frame, hands the rules' toasts, sounds and analytics on,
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
    void ShowBuilding(const HarborBuildingState& building);
    void HideBuilding(HexCoord at);
    /// Redraws the road tiles on and around the tile, so each one's strips meet its neighbours.
    void RefreshRoadsAround(HexCoord at);
    void ShowRoad(HexCoord at);
    Vec3 Stand(HexCoord at) const;
    /// Hands the rules' wishes on: the last toast to the HUD, sounds to the speakers, events to analytics.
    void HandOnOutbox();
    bool CheckpointWaiting() const { return checkpointWaiting && checkpointWaiting(); }
    bool TryStartFirstRun();

    static inline HarborGame* current = nullptr;

    std::unique_ptr<HarborSession> session;
    std::unique_ptr<HarborExpeditions> expeditions;
    std::unordered_map<HexCoord, SceneObject*> models;
    std::unordered_map<HexCoord, SceneObject*> orePiles;
    std::unordered_map<HexCoord, SceneObject*> roadModels;
    bool pendingFirstRun = false;
    bool pendingRelaunch = false;
    Connection paused;
    Connection quitting;
};
