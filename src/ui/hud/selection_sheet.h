#pragma once

#include "defence/towers/perk_pick.h"
#include "island/run/resource_amount.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Building;
class ResourceBank;
struct Rect;
struct TooltipFrame;
struct TraitDefinition;

/// The sheet of the selected building, tower or beacon: name and level, what it does, its worker, its
/// perks, the upgrade button with price and time or the construction's progress, and for a building the
/// demolish button, which a first click arms for three seconds and a second click carries out. In portrait
/// it slides up over the build bar across the screen; in landscape it stands at the bottom left.
class SelectionSheet {
public:
    struct TowerInfo {
        std::string displayId;
        float dayRange = 0;
        float nightRange = 0;
        /// The adjacency rules that apply where it stands; none without any.
        std::optional<std::string> bonusText;
        std::vector<PerkPick> perks;
        /// The tier of its best perk; none without perks.
        std::optional<PerkTier> bestTier;
    };

    /// What the upgrade manager has selected, as the HUD reads it each pass.
    struct Subject {
        /// The upgrade manager exists, no perk choice is open, and a building or the beacon is selected.
        bool open = false;
        bool beacon = false;
        /// The selected building, compared for the demolish button; null for the beacon.
        const void* id = nullptr;
        std::string name;
        int level = 1;

        // The beacon.
        int radius = 0;
        float health = 0;
        float maxHealth = 0;
        int radiusPerLevel = 0;
        float healthPerLevel = 0;

        // A building.
        std::optional<TowerInfo> tower;
        bool produces = false;
        int output = 0;
        ResourceType outputType = ResourceType::Wood;
        float levelMultiplier = 1;
        int housing = 0;
        bool hasWorker = false;
        std::string workerName;
        std::span<const TraitDefinition> workerTraits;
        std::vector<ResourceAmount> refund;

        // Its next level.
        std::vector<ResourceAmount> cost;
        float time = 0;
        bool upgrading = false;
        bool possible = false;
        float progress = 0;
        float secondsLeft = 0;

        std::function<void()> upgrade;
        std::function<void()> deselect;
        /// Demolishes with the refund into the bank.
        std::function<void()> demolish;
        std::function<void()> openLedger;
    };

    static constexpr int MaxPerkLines = 6;
    static constexpr float DemolishSeconds = 3;
    static constexpr float SlideTime = 0.28f;
    static constexpr float LandscapeWidth = 330;
    static constexpr float DemolishWidth = 84;

    /// The building's own part of a subject: name, level, output, housing, refund, the construction's
    /// progress and the demolition. The caller adds the tower, worker, price and upgrade from their owners.
    static Subject FromBuilding(Building& building, ResourceBank* refundTo);

    /// Draws the open sheet and sets the sheet's top; the top is the bar's while closed.
    void Draw(TooltipFrame& frame, const Subject& subject, const ResourceBank* bank);
    /// The portrait sheet's top, or the bar's while there is no sheet; set in every pass.
    float SheetTop() const { return sheetTop; }

    /// The sheet's height: lines for the worker's traits and the perks, the frame, a tower's ledger
    /// button and its bonus line.
    static float Height(const Subject& subject, bool portrait);
    /// The demolish button is armed for this building at that unscaled time.
    bool Armed(const void* id, float now) const;
    /// A click on the demolish button: arms it, or, when armed, disarms it and returns true (demolish).
    bool PressDemolish(const void* id, float now);
    /// The line of one perk: its bold name in the tier's colour and its text.
    static std::string PerkLine(const PerkPick& pick);

private:
    void DrawBody(const Subject& subject, const Rect& content);
    /// Draws the foot; false when the building was demolished and the sheet ends for this pass.
    bool DrawFoot(TooltipFrame& frame, const Subject& subject, const ResourceBank* bank, const Rect& content,
                  bool portrait);

    const void* demolishTarget = nullptr;
    float demolishUntil = 0;
    float sheetTop = 0;
};
