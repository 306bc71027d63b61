#pragma once

/// The sheet on which every style, paper and icon of the UI kit shows by day and by night side by side
/// (stacked on a tall screen), for screenshots that are looked at. Driver only; `--scene KitSheet`.
class KitSheetScene {
public:
    static constexpr const char* Name = "KitSheet";
    static void Register();
};
