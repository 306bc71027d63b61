#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <unordered_set>
#include <vector>

class HexGrid;
class HexTile;
class SceneObject;

/// The island rising out of the sea ring by ring from the centre when a run opens, and sinking from the rim
/// inward when it ends, with everything standing on it. Before a run it waits under the sea. It runs on
/// unscaled time, so the rise plays while the game is paused.
class IslandMotion : public Component {
public:
    enum class Mode { Idle = 0, Rising = 1, Sinking = 2 };

    /// How much later each ring further out starts rising.
    float ringDelay = 0.1f;
    float riseTime = 0.8f;
    /// How much later each ring further in starts sinking.
    float sinkRingDelay = 0.09f;
    float sinkTime = 0.6f;
    /// How far below the sea the top of a sunk tile ends; more than the tallest decoration, so nothing shows.
    float extraDepth = 2.8f;

    /// Late in the frame after everything else: models rebuild their own poses in their late updates, and the
    /// island's offset has to go on top of those poses, not under them.
    static constexpr int Order = 1000;
    int UpdateOrder() const override { return Order; }

    static IslandMotion* Current();
    /// The island is moving; building placement waits for it.
    static bool Busy();

    void Rise();
    void Sink();
    /// Holds the island under the sea at once.
    void HideNow();
    /// Forgets what it collected: the island is idle and visible. Generation calls this.
    void ResetEntries();

    float SinkDuration() const;
    float RiseDuration() const;
    Mode CurrentMode() const { return mode; }
    bool Hidden() const { return hidden; }
    int MaxRing() const { return maxRing; }
    /// Shows or hides the grid's shore foam.
    void SetFoam(bool on);

    /// The back ease-out and cubic ease-in of the motion, 0..1 over 0..1.
    static float OutBack(float t, float overshoot);
    static float InCubic(float t);

private:
    struct Item {
        Handle<SceneObject> object;
        float baseY = 0;
    };
    struct Entry {
        Handle<HexTile> tile;
        float depth = 0;
        float delay = 0;
        bool crossed = false;
        std::vector<Item> items;
    };
    /// An item that carries components of its own, which may pose it again after it was lowered.
    struct Rider {
        std::size_t entry = 0;
        std::size_t item = 0;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    void Collect();
    void Add(Entry& entry, SceneObject* object, std::unordered_set<const SceneObject*>& seen);
    static void Apply(Entry& entry, float offset);
    static void Apply(Item& item, float offset);
    void Hold();
    void Splash(const Entry& entry, bool rising) const;
    SceneObject* TopUnderGrid(SceneObject& object) const;

    Handle<HexGrid> grid;
    std::vector<Entry> entries;
    std::vector<Rider> riders;
    // The held island's bare ground is already down: only its riders need holding.
    bool groundHeld = false;
    Mode mode = Mode::Idle;
    bool hidden = false;
    float startTime = 0;
    int maxRing = 0;
};
