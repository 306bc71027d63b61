#pragma once

#include "engine/core/math.h"

/// How an island is built: the values a scene sets on its grid. The defaults here are the construction
/// defaults; each scene overrides what it needs. Materials and the scenery catalogue are resources and
/// live with the grid component, not here.
struct IslandSettings {
    /// Outer radius of a tile in world units. Must be positive.
    float hexSize = 1.0f;
    /// The regenerate key builds a new island; the harbor's island is fixed.
    bool allowRegenerate = true;
    /// Lakes and lake shores inside the island.
    bool inlandLakes = false;
    /// A connected band of rock across the island.
    bool mountainRange = false;
    /// Island radius in hex steps; the grid holds every coordinate within it of the centre.
    int mapRadius = 8;
    /// 0 draws a new seed at every generation.
    int seed = 0;
    /// Factor on the mesh radius; 1 makes tiles meet without gaps.
    float tileGap = 1.0f;
    float foamWidth = 1.2f;
    /// Rounding on cliff top edges, only on sides higher than their neighbour.
    float edgeBevel = 0.12f;
    /// Arc radius of convex corners where both adjacent sides are cliff sides.
    float cornerRadius = 0.32f;

    Color waterColor{0.56f, 0.65f, 0.7f, 1.0f};
    Color sandColor{0.91f, 0.84f, 0.7f, 1.0f};
    /// Also the colour of any terrain without its own.
    Color grassColor{0.6f, 0.69f, 0.4f, 1.0f};
    Color forestColor{0.56f, 0.66f, 0.39f, 1.0f};
    Color rockColor{0.84f, 0.79f, 0.82f, 1.0f};
    /// Side walls of every tile, and sea rocks.
    Color cliffColor{0.83f, 0.77f, 0.81f, 1.0f};
    Color foliageColor{0.42f, 0.53f, 0.33f, 1.0f};
    Color tuftColor{0.5f, 0.6f, 0.34f, 1.0f};
    Color duneGrassColor{0.78f, 0.76f, 0.55f, 1.0f};
    Color flowerColor{0.96f, 0.93f, 0.82f, 1.0f};
    Color heatherColor{0.78f, 0.58f, 0.6f, 1.0f};

    float flowerChance = 0.35f;
    int seaRocks = 6;
    float rockPropChance = 0.65f;
    float accentChance = 0.14f;
    float beachPropChance = 0.3f;

    /// How much higher the central plateau, and every high tile, stands than the outer terrace.
    float terraceStep = 0.7f;
    /// How much higher a rock tile stands than its terrace.
    float rockRise = 0.6f;

    /// Harbor mode: most land in small steps that roads can join, rock and a few bluffs as scenery.
    bool gentleTerrain = false;
    float gentleStep = 0.16f;
    /// The lowest level is the flat land next to the beach.
    int gentleLevels = 4;
    /// Raised plateaus with cliffs all round, where nothing can be built or paved.
    bool gentleBluffs = false;
    float bluffRise = 0.55f;
    /// Noise threshold for bluffs; higher gives fewer.
    float bluffThreshold = 0.7f;
    /// Neighbouring tiles connect for roads, walking and carts only if their heights differ by at most this.
    float maxRoadStep = 0.3f;
};
