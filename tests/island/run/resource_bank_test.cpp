/*
 * Checks the stock of resources: adding, spending, replacing it whole, and the texts that show it.
 * The fixture puts one bank into an empty World with the clock reset and records each Changed
 * event in heard. Tests then compare three things that need not move together: the amount, the
 * event and the time of the last change. Add and TrySpend raise events and stamp the time, while
 * SetAll does neither, which lets tests lay in stock quietly.
 */
#include "island/run/resource_bank.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/run/resource_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using enum ResourceType;

class ResourceBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        // Puts the clock back to zero, so that tests can expect absolute stamps, such as 0.5 after
        // two steps of 0.25.
        Time::Reset();
        bank = &World::CreateObject("Bank").AddComponent<ResourceBank>();
        bank->Changed.Connect([this](ResourceType type, int amount) { heard.emplace_back(type, amount); });
    }
    void TearDown() override { World::Clear(); }

    // Owned by the World and gone after World::Clear, so SetUp fetches a new one for each test.
    ResourceBank* bank = nullptr;
    std::vector<std::pair<ResourceType, int>> heard;
};

TEST_F(ResourceBankTest, AddClampsAtZeroReportsTheAskedAmountAndStampsOnlyRealChanges) {
    Time::Advance(0.25f);
    bank->Add(Oil, 5);
    bank->Add(Wood, 0);
    Time::Advance(0.25f);
    // Only 5 are in stock, so the amount stops at 0, but listeners hear -8 and not the -5 that was
    // really taken.
    bank->Add(Oil, -8);

    EXPECT_EQ(bank->Get(Oil), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<ResourceType, int>>{{Oil, 5}, {Oil, -8}}));
    EXPECT_FLOAT_EQ(bank->LastChangeTime(Oil), 0.5f);
    EXPECT_EQ(bank->LastChangeTime(Wood), 0.0f) << "adding nothing is no change";
}

TEST_F(ResourceBankTest, AddSaturatesInsteadOfOverflowing) {
    bank->Add(Food, INT_MAX);
    // A plain int sum would overflow here, which is undefined behaviour in C++; the bank stays at
    // INT_MAX.
    bank->Add(Food, 10);
    EXPECT_EQ(bank->Get(Food), INT_MAX);
}

TEST_F(ResourceBankTest, SpendingIsAllOrNothingAndEntriesAreTestedOneByOne) {
    struct Case {
        const char* name;
        std::vector<ResourceAmount> stock;
        std::vector<ResourceAmount> cost;
        bool affordable;
        std::vector<ResourceAmount> after;
    };
    // In the case that is one entry short, the Wood alone could be paid. It must still be 9
    // afterwards, which shows that the whole price is tested before anything is withdrawn.
    const std::vector<Case> cases = {
        {"empty price", {{Wood, 3}}, {}, true, {{Wood, 3}}},
        // Entries of one type are not summed: each 5 fits the 8 on its own, and the second spend clamps.
        {"two entries of one type", {{Wood, 8}}, {{Wood, 5}, {Wood, 5}}, true, {{Wood, 0}}},
        {"exact", {{Wood, 5}, {Stone, 2}}, {{Wood, 5}, {Stone, 2}}, true, {{Wood, 0}, {Stone, 0}}},
        {"one entry short", {{Wood, 9}, {Stone, 1}}, {{Wood, 5}, {Stone, 2}}, false, {{Wood, 9}, {Stone, 1}}},
        {"nothing in stock", {}, {{Oil, 1}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bank->SetAll(c.stock);
        // Drops the events of the previous case's spending, since all cases share one bank and one
        // record.
        heard.clear();
        // Moves the clock on, so that a stamp made by this case would differ from the one read
        // next.
        Time::Advance(0.1f);
        const float before = bank->LastChangeTime(Stone);

        EXPECT_EQ(bank->CanAfford(c.cost), c.affordable);
        EXPECT_EQ(bank->TrySpend(c.cost), c.affordable);

        for (ResourceType type : AllResources) {
            // A type that the case doesn't name in after must be empty, so stock left from an
            // earlier case would show up here.
            int expected = 0;
            for (const ResourceAmount& entry : c.after)
                if (entry.type == type) expected = entry.amount;
            EXPECT_EQ(bank->Get(type), expected) << ResourceInfo::Name(type);
        }
        if (!c.affordable) {
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(bank->LastChangeTime(Stone), before) << "a refused price stamps nothing";
        } else {
            EXPECT_EQ(heard.size(), c.cost.size()) << "one Changed per entry, in list order";
        }
    }
}

TEST_F(ResourceBankTest, SetAllSumsEntriesPerTypeSilentlyAndReplacesTheOldStock) {
    bank->Add(Oil, 7);
    heard.clear();
    const float stamped = bank->LastChangeTime(Oil);
    // The two Wood entries add up to 15, and Oil, which the list leaves out, falls from 7 to 0
    // without an event.
    bank->SetAll(std::vector<ResourceAmount>{{Wood, 10}, {Wood, 5}, {Food, 3}});

    EXPECT_EQ(bank->Get(Wood), 15);
    EXPECT_EQ(bank->Get(Stone), 0);
    EXPECT_EQ(bank->Get(Food), 3);
    EXPECT_EQ(bank->Get(Oil), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bank->LastChangeTime(Oil), stamped);
    EXPECT_EQ(bank->LastChangeTime(Wood), 0.0f);
}

TEST_F(ResourceBankTest, AResourceThatDoesNotExistChangesNothingAndIsNeverAffordable) {
    // An enum class has a fixed underlying type, so this cast is well defined although no resource
    // has the value 7.
    const auto bogus = static_cast<ResourceType>(7);
    bank->SetAll(std::vector<ResourceAmount>{{Wood, 5}, {bogus, 9}});
    bank->Add(bogus, 3);
    EXPECT_EQ(bank->Get(Wood), 5);
    EXPECT_EQ(bank->Get(bogus), 0);
    EXPECT_TRUE(heard.empty());
    // Get gives 0 for this type and the price is 0, so comparing amounts alone would allow it. The
    // type itself has to be refused.
    EXPECT_FALSE(bank->TrySpend(std::vector<ResourceAmount>{{bogus, 0}}));
    EXPECT_EQ(ResourceInfo::Name(bogus), "");
}

TEST(ResourceInfoTest, NamesColoursAndFormat) {
    EXPECT_EQ(ResourceInfo::Name(Wood), "木材");
    EXPECT_EQ(ResourceInfo::Name(Stone), "石料");
    EXPECT_EQ(ResourceInfo::Name(Food), "食物");
    EXPECT_EQ(ResourceInfo::Name(Oil), "灯油");
    EXPECT_EQ(ResourceInfo::ColorOf(Stone), Color(0.8f, 0.82f, 0.86f, 1.0f));
    EXPECT_EQ(ResourceInfo::ColorOf(Oil), Color(1.0f, 0.85f, 0.35f, 1.0f));

    // Each entry is written as amount, space, name, and entries are joined by a space in list
    // order. A minus sign is kept, and an empty list gives an empty text.
    EXPECT_EQ(ResourceInfo::Format(std::vector<ResourceAmount>{{Wood, 12}, {Stone, 4}}), "12 木材 4 石料");
    EXPECT_EQ(ResourceInfo::Format(std::vector<ResourceAmount>{{Oil, -3}}), "-3 灯油");
    EXPECT_EQ(ResourceInfo::Format({}), "");
}

}  // namespace
