#pragma once

#include <cstdint>
#include <string>

/// What a quest asks for.
enum class QuestKind : std::int32_t {
    Road,
    Build,
    Export,
    Import,
    Stock,
    Expedition,
    Research,
    Filter,
    Assign,
    Deliver
};

inline constexpr int QuestKindCount = 10;

/// One quest of the book, as the save keeps it.
struct HarborQuest {
    QuestKind kind = QuestKind::Road;
    /// The building id of a Build quest.
    std::string target;
    /// A good's value, or -1 for any good.
    int good = -1;
    int amount = 1;
    /// Never above amount.
    int progress = 0;
    int rewardGold = 0;
    int rewardTech = 0;
    bool rewardBlueprint = false;
    std::string giver;
    std::string text;
    std::string hint;
    bool tutorial = false;

    bool Done() const { return progress >= amount; }
    friend bool operator==(const HarborQuest&, const HarborQuest&) = default;

    template <typename Fields>
    void Describe(Fields& f) {
        f("kind", kind);
        f("target", target);
        f("good", good);
        f("amount", amount);
        f("progress", progress);
        f("rewardGold", rewardGold);
        f("rewardTech", rewardTech);
        f("rewardBlueprint", rewardBlueprint);
        f("giver", giver);
        f("text", text);
        f("hint", hint);
        f("tutorial", tutorial);
    }
};
