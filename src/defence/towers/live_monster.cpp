/*
 * Rejects null, dying, health-less and dead monsters in one test, and hands out the active list by
 * value.
 */
#include "defence/towers/live_monster.h"

#include "defence/monsters/enemy.h"
#include "island/run/health.h"

bool LiveMonster(const Enemy* enemy) {
    if (enemy == nullptr || enemy->IsDying()) return false;
    const Health* health = enemy->GetHealth();
    return health != nullptr && !health->IsDead();
}

std::vector<Enemy*> MonsterSnapshot() {
    return Enemy::Active();
}
