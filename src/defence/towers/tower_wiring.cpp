/*
 * Installs the callbacks through which buildings and monsters reach the towers. Wire only stores
 * functions; they run later, when a building asks for its tower or a monster asks about flares.
 */
#include "defence/towers/tower_wiring.h"

#include "defence/monsters/enemy_links.h"
#include "defence/towers/flare_light.h"
#include "defence/towers/tower.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building.h"
#include "island/buildings/building_hooks.h"

void TowerWiring::Wire() {
    BuildingHooks::Scene().addTower = [](Building& building, const std::shared_ptr<Material>& projectile,
                                         const std::shared_ptr<Material>& dust) {
        // Init below takes the definition by reference, so it must exist before a Tower is added.
        if (building.Definition() == nullptr) return;
        auto& tower = building.Owner().AddComponent<Tower>();
        tower.Init(*building.Definition(), building.Cycle(), projectile, dust);
    };
    EnemyLinks& links = EnemyLinks::Current();
    links.flareCovers = [](Vec3 point) { return FlareLight::Covers(point); };
    links.flareMarkBonus = [] { return FlareLight::MarkBonus(); };
}
