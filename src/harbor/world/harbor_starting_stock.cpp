/*
 * Writes the opening amounts into the save's goods list, indexed by the numeric value of each
 * good.
 */
#include "harbor/world/harbor_starting_stock.h"

#include "harbor/save/harbor_save.h"

void HarborStartingStock::Apply(HarborSave& save) {
    // The indexed writes below need their slots to exist; added slots start at 0.
    save.goods.resize(HarborGoodCount, 0);
    save.goods[static_cast<std::size_t>(HarborGood::Wood)] = Wood;
    save.goods[static_cast<std::size_t>(HarborGood::Stone)] = Stone;
    save.goods[static_cast<std::size_t>(HarborGood::Fish)] = Fish;
}
