#pragma once

/// Where a scenery prop may stand on the island.
enum class ScenerySlot { ForestTree = 0, RockTop = 1, Accent = 2, Beach = 3, Sea = 4 };
