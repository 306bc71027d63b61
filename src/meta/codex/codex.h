#pragma once

#include "engine/core/math.h"
#include "meta/codex/codex_entry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct BuildingDefinition;
struct CodexCatalog;
struct EnemyDefinition;
struct HarborCatalog;
struct RelicDefinition;
struct ResourceAmount;
enum class EnemyTargeting : std::int32_t;
enum class ResourceType : std::int32_t;

/// The encyclopedia's pages: built from the game's own definitions each time the codex opens, so they show
/// today's numbers and unlock state, followed by the fixed mechanics and question pages. Nothing here fails:
/// without a catalogue only the fixed pages exist, and null definitions are skipped.
class Codex {
public:
    /// How a resource is coloured on a building's badge; the skin hands its own in.
    using ResourceColorFn = Color (*)(ResourceType);

    /// The cached pages; built on the first call after Invalidate, from the registered catalogue.
    static const std::vector<CodexEntry>& All();
    /// The same, but a cache built after Invalidate comes from the given catalogue (none: only the fixed
    /// pages) instead of the registered one; a cache already built is returned as it is.
    static const std::vector<CodexEntry>& All(const CodexCatalog* catalog);
    /// Drops the cache, so the next All rebuilds every page with current data.
    static void Invalidate();
    /// The pages of one tab, in list order (exact name match; an unknown name has none).
    static std::vector<const CodexEntry*> In(std::string_view tab);

    static std::string H(std::string_view text);
    static std::string M(std::string_view text);
    static std::string TargetName(EnemyTargeting targeting);
    /// "木材 12 石料 4": each resource's name and amount, joined by spaces.
    static std::string CostText(std::span<const ResourceAmount> cost);
    /// How the harbor unlocks a tower; harbor may be none.
    static std::string UnlockText(const BuildingDefinition& tower, const HarborCatalog* harbor);

    static CodexEntry Enemy(const EnemyDefinition& enemy);
    static CodexEntry Tower(const BuildingDefinition& tower, const HarborCatalog* harbor);
    /// The beacon tower's page.
    static CodexEntry CorvaneEntry();
    static CodexEntry Building(const BuildingDefinition& building);
    static CodexEntry Relic(const RelicDefinition& relic);
    /// The goods price list, one page per harbor building and one per research branch, appended to out.
    static void AddHarbor(const HarborCatalog& harbor, std::vector<CodexEntry>& out);

    /// Replaces the badge colour of producing buildings (the run's own resource colours until then).
    static void UseResourceColor(ResourceColorFn colorOf);

private:
    static void Build(const CodexCatalog* catalog, std::vector<CodexEntry>& out);

    static inline std::vector<CodexEntry> cache;
    static inline bool built = false;
    static inline ResourceColorFn resourceColor = nullptr;
};
