#pragma once

#include <vector>

class Enemy;

/// A monster that can still be hurt: listed, not dying, with hit points left.
bool LiveMonster(const Enemy* enemy);
/// A copy of the active monsters, for loops whose damage may kill and so unlist monsters.
std::vector<Enemy*> MonsterSnapshot();
