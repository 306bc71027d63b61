#pragma once

#include "defence/relics/relic_rarity.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/day_phase.h"

#include <memory>
#include <vector>

class DayNightCycle;
class FloatingText;
class HexGrid;
class Light;
class Material;
class RelicInventory;
class SceneObject;
struct RelicCatalog;
struct RelicDefinition;

/// The reward of each night held: at dawn a chest is set down beside the beacon, the game pauses, the chest
/// shakes, its lid opens and a pillar in the colour of the best card rises; then the HUD shows the relic
/// cards and the player takes one. The cards are rolled from the relic catalogue by weighted rarity; an
/// owned relic is offered again only when it stacks, and after PityThreshold - 1 chests of nothing but
/// Common cards the next one has a Rare or better card. The opening runs on unscaled time.
///
/// Without an inventory or its catalogue, or when no relic is left to offer, no chest opens (the pity
/// count still rises for an empty roll). Without a grid the chest stands at hex (1, 0) of hex size 1 at
/// DefaultHeight; without a floating-text spawner the pick messages are skipped.
class DawnChest : public Component {
public:
    static constexpr Color WoodColor{0.5f, 0.34f, 0.2f, 1};
    static constexpr Color TrimColor{0.75f, 0.6f, 0.3f, 1};
    static constexpr float DefaultHeight = 0.4f;

    /// The chest is out, from Open until Close: a modal for building, upgrades, the checkpoint and the HUD.
    static bool IsChoosing() { return choosing; }

    Handle<DayNightCycle> cycle;
    Handle<RelicInventory> inventory;
    Handle<FloatingText> floatingText;
    Handle<HexGrid> grid;
    int choiceCount = 3;
    float openDuration = 1.5f;
    /// The code-built chest's parts, the light pillar and the closing dust. Each may stay empty: the parts
    /// then take the model kit's lit material, the pillar a glowing one, and no dust rises.
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> glowMaterial;
    std::shared_ptr<Material> dustMaterial;

    bool IsOpen() const { return open; }
    /// The cards may be shown and taken: the opening has run its course.
    bool IsRevealed() const { return open && openTimer >= openDuration; }
    float OpenProgress() const;
    /// The cards, in display order.
    const std::vector<const RelicDefinition*>& Choices() const { return choices; }
    RelicRarity BestRarity() const { return bestRarity; }
    /// Chests in a row whose best card was Common; the checkpoint keeps it.
    int Pity() const { return chestsWithoutRare; }
    void SetPity(int value) { chestsWithoutRare = value; }
    SceneObject* ChestObject() const { return chest.Get(); }

    /// Rolls the cards and, when there is one, opens the chest and pauses the game and the clock.
    void Open();
    /// Takes a card once the chest is revealed; ignored before that and for an index out of range.
    void Choose(int index);
    /// Puts the chest away and lets the game and the clock run again.
    void Close();

    /// The rarity of a draw v in 0..1 for the catalogue's weights plus the relic bonuses.
    static RelicRarity RarityFor(float v, const RelicCatalog& catalog);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnPhaseChanged(DayPhase phase);
    void Roll(const RelicCatalog& catalog);
    void Build();
    SceneObject& Part(SceneObject& parent, Vec3 position, Vec3 size, Color color) const;
    void Animate();

    static inline bool choosing = false;

    bool open = false;
    RelicRarity bestRarity = RelicRarity::Common;
    std::vector<const RelicDefinition*> choices;
    int chestsWithoutRare = 0;
    float openTimer = 0;
    Handle<SceneObject> chest;
    Handle<SceneObject> lid;
    Handle<SceneObject> pillar;
    Handle<Light> pillarLight;
};
