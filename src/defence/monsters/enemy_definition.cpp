/*
 * Settles how a kind moves: an explicit motion wins, otherwise its shape decides.
 */
#include "defence/monsters/enemy_definition.h"

EnemyMotion EnemyDefinition::ResolvedMotion() const {
    if (motion != EnemyMotion::Auto) return motion;
    switch (graybox) {
    case EnemyShape::Wisp: return EnemyMotion::Float;
    case EnemyShape::Drowned: return EnemyMotion::Shamble;
    case EnemyShape::Crab: return EnemyMotion::Scuttle;
    case EnemyShape::Moth: return EnemyMotion::Flutter;
    // Leaves for the return below, which also catches values outside the enum.
    case EnemyShape::Snuffer: break;
    }
    return EnemyMotion::Gallop;
}
