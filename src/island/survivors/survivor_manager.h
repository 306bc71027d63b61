#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/survivors/survivor_links.h"
#include "island/survivors/trait_definition.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Building;
class BuildingPlacer;
class DayNightCycle;
class FloatingText;
class HexGrid;
class HexTile;
class Material;
class ResourceBank;
class SceneObject;
class Survivor;
enum class DayPhase : std::int32_t;
struct SurvivorCatalog;

/// The run's population, one in the run scene. Every few days, a little into the day, a boat brings
/// candidates: the game pauses (time scale 0, the clock halted) and the player takes in as many as there
/// are free beds, the beacon's own and the houses'. Those taken in land on the sand nearest the beacon.
/// The player sends survivors to work in producing buildings and towers (assign mode); at every dawn from
/// the second each eats from the food stock, goes hungry when it runs short and leaves after enough hungry
/// dawns in a row. The heir chosen at the end of the last run comes back at the start of this one.
///
/// Nothing here fails: without a catalog no boat comes and no heir returns, there are 2 beds and each
/// survivor eats 1; without a session the run counts as being played; a command on something missing does
/// nothing.
class SurvivorManager : public Component {
public:
    /// One person on the boat, while the arrival choice is open.
    struct Candidate {
        std::string name;
        std::vector<TraitDefinition> traits;
        bool accept = false;
    };

    static constexpr int NoCatalogHousing = 2;
    static constexpr int NoCatalogFood = 1;
    static constexpr int FirstBoatCandidates = 2;
    /// A right click shorter than this, in unscaled seconds, leaves assign mode.
    static constexpr float RightClickSeconds = 0.25f;
    /// How much the landing spot may stray, in hex steps, among sand tiles equally near the beacon.
    static constexpr float BeachJitter = 0.5f;
    /// Where the boat lands without any sand: beside the beacon along world x.
    static constexpr float BeachFallback = 1.5f;
    static constexpr float LandingScatter = 0.3f;
    static constexpr Vec3 HeirOffset{1.2f, 0, -0.6f};

    Handle<HexGrid> grid;
    Handle<DayNightCycle> cycle;
    Handle<ResourceBank> bank;
    Handle<BuildingPlacer> placer;
    /// The beacon tower; the origin stands in without one.
    Handle<SceneObject> corvane;
    Handle<FloatingText> floatingText;
    const SurvivorCatalog* catalog = nullptr;
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> dustMaterial;
    SurvivorLinks links;

    /// The manager of the current scene, or null.
    static SurvivorManager* Current();
    /// A manager exists and its arrival choice is open. The HUD, the perk choice and the checkpoint treat it
    /// as a modal.
    static bool IsChoosing();
    /// A manager exists and a survivor is being assigned.
    static bool IsAssigning();
    /// The building exists with a definition, produces or is a tower, has health and is alive.
    static bool CanEmploy(const Building* building);

    bool ArrivalOpen() const { return arrivalOpen; }
    /// The survivor being assigned, or null.
    Survivor* Assigning() const;
    /// Every survivor, in arrival order.
    std::vector<Survivor*> Survivors() const;
    const std::vector<Candidate>& Candidates() const { return candidates; }
    /// The day of the last boat, -1 before the first. The checkpoint saves it, so a restored run does not
    /// see the same day's boat twice.
    int LastArrivalDay() const { return lastArrivalDay; }
    void SetLastArrivalDay(int day) { lastArrivalDay = day; }
    /// Every name used or offered in this run.
    const std::set<std::string>& UsedNames() const { return usedNames; }

    /// The beacon's beds plus the houses'.
    int Capacity() const;
    int FreeHousing() const;
    int AcceptedCount() const;
    /// Food the survivor eats at dawn: the catalog's share plus its upkeep traits rounded half to even,
    /// never below 0.
    int FoodNeed(const Survivor& survivor) const;
    int DailyFood() const;

    /// A refused candidate is taken in only while fewer are taken in than there are free beds; a taken one
    /// is refused. Nothing outside the list or while the choice is closed.
    void ToggleCandidate(int index);
    /// Lands those taken in and closes the choice. The game runs on again unless another choice is open.
    /// Nothing while the choice is closed.
    void ConfirmArrival();
    /// Assign mode for that survivor; the build tool lets go of its selection.
    void StartAssign(Survivor* survivor);
    void CancelAssign();
    /// Makes the survivor the building's worker, taking the building's previous worker off and the survivor
    /// off its previous job. Ends assign mode. Nothing unless both exist.
    void Assign(Survivor* survivor, Building* building);
    /// Takes the survivor off its job; nothing without one.
    void Unassign(Survivor* survivor);
    /// A new survivor on its own object at the position.
    Survivor& Spawn(const std::string& name, std::vector<TraitDefinition> traits, Vec3 position);
    /// Keeps the survivor as the heir of the next run; nothing without a survivor or a meta progression.
    void ChooseHeir(const Survivor* survivor);

    /// Where the boats land: the sand nearest the beacon, a little at random among equally near tiles.
    Vec3 BeachPoint() const;

    ~SurvivorManager() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool RunPlaying() const;
    bool OtherChoiceOpen() const;
    bool BoatDue(const DayNightCycle& clock) const;
    void OpenArrival(int day);
    std::string RollName();
    std::vector<TraitDefinition> RollTraits() const;
    void AddTrait(std::vector<TraitDefinition>& list, bool positive) const;
    void BringHeir();
    void FeedAtDawn(DayPhase phase);
    void HandleAssignInput();
    void Target(HexTile* tile);
    void Text(Vec3 position, std::string text, Color color) const;
    Vec3 BeaconPosition() const;

    bool arrivalOpen = false;
    Handle<Survivor> assigning;
    std::vector<Handle<Survivor>> survivors;
    std::vector<Candidate> candidates;
    std::set<std::string> usedNames;
    int lastArrivalDay = -1;
    float rightDownTime = 0;

    static inline SurvivorManager* current = nullptr;
};
