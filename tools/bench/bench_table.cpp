/*
 * Collects benchmark figures as rows and prints them in aligned columns. Each row is judged once,
 * as it is added, and keeps its verdict; printing and the overall result only read it, so the two
 * cannot disagree.
 */
#include "bench_table.h"

#include <fmt/core.h>

#include <cmath>

namespace {

constexpr int MeasureWidth = 60;
constexpr int ValueWidth = 12;
constexpr int BudgetWidth = 12;

}  // namespace

void BenchTable::Add(std::string measure, double value, int decimals) {
    rows.push_back({Kind::Plain, std::move(measure), value, 0, decimals, true});
}

void BenchTable::AddAtMost(std::string measure, double value, double budget, int decimals) {
    // A NaN or infinite value misses whatever the budget. The unrounded value is judged, so 1.0004
    // against 1 prints as 1.000 at three decimals and still misses.
    rows.push_back(
        {Kind::AtMost, std::move(measure), value, budget, decimals, std::isfinite(value) && value <= budget});
}

void BenchTable::AddAtLeast(std::string measure, double value, double budget, int decimals) {
    rows.push_back(
        {Kind::AtLeast, std::move(measure), value, budget, decimals, std::isfinite(value) && value >= budget});
}

void BenchTable::AddHeading(std::string title) {
    rows.push_back({Kind::Heading, std::move(title), 0, 0, 0, true});
}

void BenchTable::Print() const {
    fmt::print("{:<{}} {:>{}} {:>{}}  {}\n", "measure", MeasureWidth, "value", ValueWidth, "budget", BudgetWidth, "");
    for (const Row& row : rows) {
        if (row.kind == Kind::Heading) {
            fmt::print("-- {}\n", row.measure);
            continue;
        }
        std::string budget;
        if (row.kind == Kind::AtMost) budget = fmt::format("<= {:.{}f}", row.budget, row.decimals);
        if (row.kind == Kind::AtLeast) budget = fmt::format(">= {:.{}f}", row.budget, row.decimals);
        const char* verdict = row.kind == Kind::Plain ? "" : (row.ok ? "ok" : "MISSED");
        // A measure longer than 60 characters is not cut; it pushes the rest of its row to the
        // right.
        fmt::print("{:<{}} {:>{}.{}f} {:>{}}  {}\n", row.measure, MeasureWidth, row.value, ValueWidth, row.decimals,
                   budget, BudgetWidth, verdict);
    }
    fmt::print("{}\n", AllWithinBudget() ? "every figure within its budget" : "SOME FIGURES ARE OVER BUDGET");
}

// Headings and plain rows are stored as ok, so only budgeted rows can fail, and an empty table
// passes.
bool BenchTable::AllWithinBudget() const {
    for (const Row& row : rows)
        if (!row.ok) return false;
    return true;
}
