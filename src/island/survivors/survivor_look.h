#pragma once

#include "engine/core/math.h"
#include "island/survivors/survivor_accessory.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class SceneObject;
struct SurvivorCatalog;

/// What a survivor looks like, decided by its name alone, so an heir who returns in the next run looks as
/// before on every device: the body, the three colours of the body's hair, top and bottom, and the
/// accessories it wears. The colours and the accessories each draw from a seeded generator of their own.
struct SurvivorLook {
    bool female = false;
    Color hair{0.25f, 0.16f, 0.1f, 1};
    Color top{1};
    Color bottom{0.5f, 0.5f, 0.5f, 1};
    /// Catalog entries in the order they are attached; at most one to a slot.
    std::vector<const SurvivorAccessory*> accessories;

    /// The look of a name with these traits. Without a catalog: the body by the name's hash, the fallback
    /// colours and no accessories.
    static SurvivorLook For(std::string_view name, std::span<const std::string> traitIds,
                            const SurvivorCatalog* catalog);

    /// 23, then × 31 + each UTF-16 code unit of the name with 32-bit wrap-around, sign bit cleared. Text that
    /// is not valid UTF-8 is hashed with replacement characters.
    static int StableHash(std::string_view name);
    /// The catalog's body lists first; any other name, or any name without a catalog, is female when its
    /// hash is even.
    static bool FemaleByName(std::string_view name, const SurvivorCatalog* catalog);
    /// The seed of the accessory generator is the name's hash mixed with this.
    static constexpr int AccessorySalt = 0x5BD1E995;
    /// The first object at or below root (depth first, inactive ones too) with exactly that name, or null.
    static SceneObject* FindBone(SceneObject& root, std::string_view boneName);
};
