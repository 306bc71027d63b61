#pragma once

#include <string>
#include <vector>

/// The benchmark's one table: a row per figure, with the budget it is held to where it has one, and whether
/// the figure keeps it. Printing says which rows are over, and the bench exits non-zero if any is.
class BenchTable {
public:
    /// A figure with no budget, shown for context.
    void Add(std::string measure, double value, int decimals = 2);
    /// A figure that must be at most the budget.
    void AddAtMost(std::string measure, double value, double budget, int decimals = 2);
    /// A figure that must be at least the budget.
    void AddAtLeast(std::string measure, double value, double budget, int decimals = 2);
    /// A line of its own between groups of rows.
    void AddHeading(std::string title);

    void Print() const;
    bool AllWithinBudget() const;

private:
    enum class Kind { Heading, Plain, AtMost, AtLeast };
    struct Row {
        Kind kind = Kind::Plain;
        std::string measure;
        double value = 0;
        double budget = 0;
        int decimals = 2;
        bool ok = true;
    };
    std::vector<Row> rows;
};
