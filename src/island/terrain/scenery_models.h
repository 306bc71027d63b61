#pragma once

#include <memory>

class Material;
class SceneryCatalog;

/// The island's own props, built in code: pines, round trees and birches for forests, boulders and cairns for
/// rock tops, bushes and stone heaps as accents, driftwood and pebbles on beaches, and stacks in the sea.
/// Every model is a few flat-shaded low-poly meshes made once, so copies share meshes and draw instanced.
class SceneryModels {
public:
    /// The full catalogue. Foliage parts use the swaying material; trunks, stones and wood the solid one.
    static std::shared_ptr<SceneryCatalog> Catalog(std::shared_ptr<Material> solid, std::shared_ptr<Material> foliage);
};
