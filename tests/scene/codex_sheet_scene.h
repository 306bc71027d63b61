#pragma once

/// The encyclopedia open over the harbor's island, for screenshots that are looked at: N turns the night on
/// and off. Driver only; `--scene CodexSheet`.
class CodexSheetScene {
public:
    static constexpr const char* Name = "CodexSheet";
    static void Register();
};
