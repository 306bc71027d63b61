#pragma once

#include <string>
#include <vector>

struct CodexEntry;
struct HarborCatalog;
enum class HarborDeposit : std::int32_t;

/// The harbor tab's pages: the goods price list, one page per harbor building and one per research branch.
class CodexHarborPages {
public:
    /// Appends them in that order, buildings in catalogue order and branches in order of first appearance.
    static void Append(const HarborCatalog& harbor, std::vector<CodexEntry>& out);
    /// "鱼 3、面包 9、…": what a house pays for each food, as the economy pays it.
    static std::string FoodTaxList();
    /// The ore a deposit holds, such as "铁矿"; empty for none.
    static std::string DepositName(HarborDeposit deposit);
};
