#pragma once

/// The sheet on which the run HUD's cards show with sample values: the build bar with kinds that can and
/// cannot be paid, the survivor roster, the selection sheet, a tip, and on keys each choice screen and the
/// tower ledger, by day and at night (N). Driver only; `--scene CardSheet`.
class CardSheetScene {
public:
    static constexpr const char* Name = "CardSheet";
    static void Register();
};
