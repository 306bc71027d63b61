/*
 * Reads and changes the dock's stock by good, tolerating a list shorter than the catalog of goods.
 */
#include "harbor/save/harbor_save.h"

#include "engine/core/numbers.h"

#include <algorithm>

int HarborSave::Goods(HarborGood good) const {
    const int index = GoodIndex(good);
    if (!IsHarborGood(index) || static_cast<std::size_t>(index) >= goods.size()) return 0;
    return goods[static_cast<std::size_t>(index)];
}

void HarborSave::AddGoods(HarborGood good, int amount) {
    const int index = GoodIndex(good);
    if (!IsHarborGood(index)) return;
    if (goods.size() != static_cast<std::size_t>(HarborGoodCount)) goods.resize(HarborGoodCount, 0);
    int& slot = goods[static_cast<std::size_t>(index)];
    // With 5 in stock, adding -8 leaves 0, not -3, and a huge delivery stops at the int limit.
    slot = std::max(0, Numbers::AddSaturating(slot, amount));
}
