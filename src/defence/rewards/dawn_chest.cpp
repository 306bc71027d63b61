/*
 * Offers a choice of relics at dawn from a chest that shakes, opens and lights up. A change to the
 * Day phase leads to Open, which rolls the cards, stops game time and the day clock, and builds
 * the chest. OnUpdate then animates it on unscaled time until Choose hands the picked relic to the
 * inventory and Close sets time going again. The roll has to come before the build, because the
 * best rarity rolled colours the pillar and its light. The count of chests without a better card
 * carries over from one roll to the next.
 */
#include "defence/rewards/dawn_chest.h"

#include "defence/relics/relic_catalog.h"
#include "defence/relics/relic_info.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/reward_links.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/analytics/game_analytics.h"
#include "island/hex/hex_coord.h"
#include "island/run/day_night_cycle.h"
#include "island/terrain/hex_grid.h"
#include "meta/progression/meta_progression.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/chest_model.h"
#include "presentation/models/model_kit.h"
#include "ui/kit/floating_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr HexCoord ChestHex{1, 0};
constexpr float ChestWidth = 0.85f;
constexpr float ChestYaw = 30;

// The opening: the chest shakes harder until ShakeShare of it, then the lid swings and the pillar rises.
constexpr float ShakeShare = 0.6f;
// Radians per second inside the sine, so about 6.4 swings a second.
constexpr float ShakeSpeed = 40;
constexpr float ShakeDegrees = 1.8f;
constexpr float LidOpen = -110;
constexpr float PillarHeight = 3;
constexpr float PillarWidth = 0.18f;
constexpr float PillarBase = 0.45f;
// The pillar's height before it rises; it keeps the scale from being exactly 0.
constexpr float PillarFlat = 0.001f;
constexpr float PillarGlow = 3;
constexpr float PillarLightHeight = 1.2f;
constexpr float PillarLightRange = 6;
constexpr float PillarLightPeak = 6;

constexpr float PickTextHeight = 1.5f;
constexpr float SynergyTextHeight = 2.2f;
constexpr float DustHeight = 0.2f;
constexpr Color DustColor{1, 0.9f, 0.7f, 0.8f};
constexpr float DustRadius = 0.5f;
constexpr int DustCount = 24;
constexpr float DustSpeed = 2;

}  // namespace

float DawnChest::OpenProgress() const {
    // A duration of 0 or less counts as fully open at once and avoids a division by zero.
    return openDuration > 0 ? Math::Clamp01(openTimer / openDuration) : 1.0f;
}

void DawnChest::OnStart() {
    if (DayNightCycle* clock = cycle.Get())
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) { OnPhaseChanged(phase); });
}

void DawnChest::OnDestroy() {
    // A scene that goes while the chest is out must not leave the next one paused.
    if (open) Time::SetScale(1);
    open = false;
    choosing = false;
}

void DawnChest::OnPhaseChanged(DayPhase phase) {
    const DayNightCycle* clock = cycle.Get();
    // Day 1 brings no chest; the first can come when day 2 begins.
    if (phase != DayPhase::Day || clock == nullptr || clock->Day() < 2) return;
    const RewardLinks& links = RewardLinks::Current();
    // An unset link counts as no, so the chest still opens where nothing is wired.
    if (links.runOver && links.runOver()) return;
    if (links.finalDawn && links.finalDawn(clock->Day())) return;
    Open();
}

void DawnChest::Open() {
    const RelicInventory* relics = inventory.Get();
    // A second call while a chest is out must not roll new cards under the player's choice.
    if (open || relics == nullptr || relics->catalog == nullptr) return;
    Roll(*relics->catalog);
    // Tested before time stops: with no cards there would be nothing to choose, and choosing is
    // what starts time again.
    if (choices.empty()) return;
    open = true;
    openTimer = 0;
    choosing = true;
    Time::SetScale(0);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(true);
    Build();
}

RelicRarity DawnChest::RarityFor(float v, const RelicCatalog& catalog) {
    const float legendary = catalog.legendaryWeight + RelicInventory::LegendaryWeightBonus();
    const float rare = catalog.rareWeight + RelicInventory::RareWeightBonus();
    const float roll = v * (legendary + rare + catalog.commonWeight);
    if (roll < legendary) return RelicRarity::Legendary;
    if (roll < legendary + rare) return RelicRarity::Rare;
    return RelicRarity::Common;
}

// Fills choices with different relics drawn from those unlocked and still takeable, then shuffles
// them and updates the count of chests without a better card. Each slot draws a rarity first and
// then a relic of that rarity.
void DawnChest::Roll(const RelicCatalog& catalog) {
    choices.clear();
    const RelicInventory& owned = *inventory;
    std::vector<const RelicDefinition*> pool;
    for (const RelicDefinition& relic : catalog.relics)
        if (MetaProgression::Unlocked(relic) && (relic.stackable || !owned.Has(relic))) pool.push_back(&relic);

    const int n = choiceCount + RelicInventory::ChestChoiceBonus();
    // With a threshold of 3 this holds once the count reaches 2, so after two chests of Common
    // cards the third is forced.
    const bool forceRare = chestsWithoutRare >= catalog.pityThreshold - 1;
    for (int slot = 0; slot < n && !pool.empty(); ++slot) {
        const float draw = Random::Value();
        RelicRarity rarity = RarityFor(draw, catalog);
        const bool forced = slot == 0 && forceRare;
        // Lifts only a Common roll; a Legendary one keeps its rank.
        if (forced && rarity == RelicRarity::Common) rarity = RelicRarity::Rare;

        // Holds positions in the pool, which shift with each erase, so the list is built afresh
        // for every slot.
        std::vector<std::size_t> candidates;
        auto gather = [&pool, &candidates](auto keep) {
            candidates.clear();
            for (std::size_t i = 0; i < pool.size(); ++i)
                if (keep(*pool[i])) candidates.push_back(i);
        };
        gather([rarity](const RelicDefinition& r) { return r.rarity == rarity; });
        // If no relic of the rolled rarity is left, a forced slot tries anything above Common
        // before the last fallback takes whatever remains. Without this step the guarantee could
        // be lost while a Legendary was still in the pool.
        if (candidates.empty() && forced)
            gather([](const RelicDefinition& r) { return r.rarity != RelicRarity::Common; });
        if (candidates.empty()) gather([](const RelicDefinition&) { return true; });

        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        const std::size_t taken = candidates[static_cast<std::size_t>(pick)];
        choices.push_back(pool[taken]);
        // Removing the pick keeps a relic from appearing twice in one chest, even a stackable one.
        // The loop ends early when the pool runs out, so there may be fewer cards than n.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    // The guaranteed card is rolled first; the shuffle keeps it from always showing first.
    for (int k = static_cast<int>(choices.size()); k >= 2; --k) {
        const int j = Random::Range(0, k);
        std::swap(choices[static_cast<std::size_t>(j)], choices[static_cast<std::size_t>(k - 1)]);
    }
    bestRarity = RelicRarity::Common;
    // Relies on the enum values rising with rarity.
    for (const RelicDefinition* relic : choices) bestRarity = std::max(bestRarity, relic->rarity);
    // Any Rare or Legendary card resets the count, whether it was forced or came by luck.
    chestsWithoutRare = bestRarity > RelicRarity::Common ? 0 : chestsWithoutRare + 1;
}

// Position and size are in the parent's space. With a body material the parts share it and differ
// by a colour set on each renderer; without one each gets a lit material for its colour.
SceneObject& DawnChest::Part(SceneObject& parent, Vec3 position, Vec3 size, Color color) const {
    SceneObject& part = Primitives::CreateObject(Primitives::Shape::Cube, "Part", &parent);
    part.SetLocalPosition(position);
    part.SetLocalScale(size);
    MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
    if (bodyMaterial) {
        renderer->SetSharedMaterial(bodyMaterial);
        renderer->SetColor("_BaseColor", color);
    } else {
        renderer->SetSharedMaterial(ModelKit::Lit(color));
    }
    return part;
}

void DawnChest::Build() {
    const HexGrid* island = grid.Get();
    Vec3 position = ChestHex.ToWorld(island != nullptr ? island->settings.hexSize : 1.0f);
    if (island != nullptr) {
        // The hex position is local to the grid, so it is moved into the world before the ground
        // height is looked up there.
        position = island->Owner().TransformPoint(position);
        position.y = island->GroundHeightAt(position);
    } else {
        position.y = DefaultHeight;
    }
    SceneObject& root = World::CreateObject("DawnChest");
    root.SetPosition(position);
    root.SetLocalEuler(Vec3(0, ChestYaw, 0));
    chest = &root;

    if (SceneObject* modelHinge = ChestModel::TryBuild(root, ChestWidth)) {
        lid = modelHinge;
    } else {
        Part(root, {0, 0.2f, 0}, {0.7f, 0.4f, 0.48f}, WoodColor).SetName("Body");
        Part(root, {0, 0.2f, 0}, {0.74f, 0.08f, 0.52f}, TrimColor).SetName("Band");
        SceneObject& hinge = root.CreateChild("LidPivot");
        // The body is 0.4 high and 0.48 deep, so this is its top back edge. The lid hangs 0.24
        // forward of the pivot, which makes turning the pivot swing the lid up from the back.
        hinge.SetLocalPosition({0, 0.4f, -0.24f});
        Part(hinge, {0, 0.06f, 0.24f}, {0.72f, 0.12f, 0.5f}, WoodColor).SetName("Lid");
        Part(hinge, {0, 0.02f, 0.49f}, {0.12f, 0.12f, 0.03f}, TrimColor).SetName("Clasp");
        lid = &hinge;
    }

    const Color glow = RelicInfo::RarityColor(bestRarity);
    SceneObject& column = Primitives::CreateObject(Primitives::Shape::Cylinder, "Pillar", &root);
    column.SetLocalScale(Vec3(PillarWidth, PillarFlat, PillarWidth));
    column.SetLocalPosition(Up * PillarBase);
    MeshRenderer* renderer = column.GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(glowMaterial ? glowMaterial : ModelKit::Glowing(glow, glow));
    renderer->castShadows = false;
    renderer->SetColor("_BaseColor", glow);
    renderer->SetColor("_EmissionColor", glow * PillarGlow);
    pillar = &column;

    SceneObject& lightObject = root.CreateChild("PillarLight");
    lightObject.SetLocalPosition(Up * PillarLightHeight);
    Light& light = lightObject.AddComponent<Light>(Light::Type::Point);
    light.color = glow;
    light.range = PillarLightRange;
    // Dark at first; Animate raises it as the lid opens.
    light.intensity = 0;
    pillarLight = &light;
}

void DawnChest::OnUpdate() {
    if (open && chest) Animate();
}

void DawnChest::Animate() {
    // Open has set the time scale to 0, so scaled time would leave the chest closed for good.
    openTimer += Time::UnscaledDelta();
    const float a = OpenProgress();
    // The swing grows with progress: at a = 0.3 it reaches half of 1.8 degrees, and from 0.6 on
    // the chest stands still.
    const float shake =
        a < ShakeShare ? (a / ShakeShare) * std::sin(ShakeSpeed * Time::UnscaledNow()) * ShakeDegrees : 0;
    chest->SetLocalEuler(Vec3(0, ChestYaw, shake));
    // Stretches the rest of the opening to 0..1; the clamp holds it at 0 while the chest shakes.
    // At a = 0.8 c is 0.5 and the smoothed s is 0.5 too, so the lid is at -55 degrees, e is 1.5
    // and the light is at 3.
    const float c = Math::Clamp01((a - ShakeShare) / (1 - ShakeShare));
    const float s = c * c * (3 - 2 * c);
    if (SceneObject* hinge = lid.Get()) hinge->SetLocalEuler(Vec3(LidOpen * s, 0, 0));
    const float e = PillarHeight * s;
    if (SceneObject* column = pillar.Get()) {
        column->SetLocalScale(Vec3(PillarWidth, std::max(e, PillarFlat), PillarWidth));
        column->SetLocalPosition(Up * (e + PillarBase));
    }
    if (Light* light = pillarLight.Get()) light->intensity = PillarLightPeak * c;
}

void DawnChest::Choose(int index) {
    if (!IsRevealed() || index < 0 || index >= static_cast<int>(choices.size())) return;
    const RelicDefinition& relic = *choices[static_cast<std::size_t>(index)];
    // Passing false makes this a fresh pick, so the relic's resource grants are paid. If it
    // completes several synergies, Add returns the last, and that one is announced.
    const RelicSynergy* synergy = inventory ? inventory->Add(relic, false) : nullptr;
    GameAnalytics::Event("relic_pick", {{"relic", relic.id}, {"rarity", static_cast<int>(relic.rarity)}});
    // Read before Close, which destroys the chest and clears its handle. The relic stays usable
    // afterwards because it belongs to the catalog.
    const Vec3 p = chest ? chest->Position() : Vec3(0);
    Close();
    FloatingText* spawner = floatingText.Get();
    if (spawner == nullptr) return;
    spawner->Spawn(p + Up * PickTextHeight, "获得 " + relic.displayName, RelicInfo::RarityColor(relic.rarity), 1);
    if (synergy != nullptr)
        spawner->Spawn(p + Up * SynergyTextHeight, "协同激活：" + synergy->displayName,
                       RelicInfo::RarityColor(RelicRarity::Legendary), 1);
}

// Undoes what Open stopped, both the time scale and the halted clock; leaving out either would
// keep part of the game frozen.
void DawnChest::Close() {
    open = false;
    choosing = false;
    Time::SetScale(1);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(false);
    // The chest may already be gone, in which case time still resumes and just the dust and the
    // removal are skipped.
    if (SceneObject* box = chest.Get()) {
        if (dustMaterial)
            DustPuff::Spawn(box->Position() + Up * DustHeight, dustMaterial, DustColor, DustRadius, DustCount,
                            DustSpeed);
        World::Destroy(*box);
    }
    chest.Reset();
}
