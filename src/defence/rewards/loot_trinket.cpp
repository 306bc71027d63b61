/*
 * Builds the two small loot shapes from frustum pieces parented under a new child of the given
 * object, which is returned for the caller to place. Both are modelled upward from the child's
 * origin, and shadow casting is switched off on each piece.
 */
#include "defence/rewards/loot_trinket.h"

#include "defence/rewards/loot.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/models/low_poly_shapes.h"
#include "presentation/models/model_kit.h"

namespace {

constexpr Color Gold{1, 0.8f, 0.32f, 1};
constexpr Color GoldGlow{0.55f, 0.38f, 0.1f, 1};
constexpr Color GoldFace{1, 0.9f, 0.55f, 1};
constexpr int GemSides = 6;
// The crown is a short cut top over a long point below, as jewellers cut them.
constexpr float CrownHeight = 0.45f;
constexpr float PavilionHeight = 0.85f;
constexpr float GemWidth = 0.9f;
constexpr float TableShare = 0.55f;

// Hands the same piece back so the call can wrap a build expression; a piece without a mesh
// renderer passes through unchanged.
SceneObject& Unshadowed(SceneObject& piece) {
    if (auto* renderer = piece.GetComponent<MeshRenderer>()) renderer->castShadows = false;
    return piece;
}

}  // namespace

SceneObject& LootTrinket::Coin(SceneObject& parent) {
    SceneObject& coin = parent.CreateChild("Coin");
    const auto metal = ModelKit::Glowing(Gold, GoldGlow);
    // Turned 90 degrees about x, the disc stands upright, and the 0.5 lift puts its lowest edge at
    // the origin.
    Unshadowed(
        ModelKit::Piece(coin, "Rim", LowPolyShapes::Frustum(12, 1), {0, 0.5f, 0}, {1, 0.16f, 1}, metal, {90, 0, 0}));
    // A raised face on both sides catches the light as the coin turns.
    Unshadowed(ModelKit::Piece(coin, "Face", LowPolyShapes::Frustum(12, 1), {0, 0.5f, 0}, {0.7f, 0.22f, 0.7f},
                               ModelKit::Glowing(GoldFace, GoldGlow), {90, 0, 0}));
    return coin;
}

SceneObject& LootTrinket::Gem(SceneObject& parent) {
    SceneObject& gem = parent.CreateChild("Gem");
    const auto stone = ModelKit::Glowing(Loot::RareColor, Loot::RareColor * 0.4f);
    // Flipped so the point faces down: centred at 0.425, it spans 0 to 0.85, where the crown takes
    // over up to 1.3.
    Unshadowed(ModelKit::Piece(gem, "Pavilion", LowPolyShapes::Frustum(GemSides, 0), {0, PavilionHeight / 2, 0},
                               {GemWidth, PavilionHeight, GemWidth}, stone, {180, 0, 0}));
    Unshadowed(ModelKit::Piece(gem, "Crown", LowPolyShapes::Frustum(GemSides, TableShare),
                               {0, PavilionHeight + CrownHeight / 2, 0}, {GemWidth, CrownHeight, GemWidth}, stone));
    return gem;
}
