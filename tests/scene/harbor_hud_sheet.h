#pragma once

/// The harbor scene itself, over a harbor that never sends its first run out, so every panel can be
/// looked at: 1 opens the expedition panel, 2 the settings, 3 the refit, 4 the wishes, 5 the research, 6 the
/// trade, 7 the warehouse, 0 closes. Driver
/// only;
/// `--scene HarborHudSheet`.
class HarborHudSheet {
public:
    static constexpr const char* Name = "HarborHudSheet";
    static void Register();
};
