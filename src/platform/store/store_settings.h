#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The game's store registration, from data/platform/store_settings.json. The id and the token are handed
/// to the store and to nothing else: no log line, no screen and no other file holds them.
struct StoreSettings {
    static constexpr std::string_view FileName = "store_settings.json";

    std::string clientId;
    std::string clientToken;
    /// Switches the store's own logging.
    bool enableLog = false;
    /// The privacy policy the gate links to; no link when empty.
    std::string privacyUrl;

    template <typename Fields>
    void Describe(Fields& f) {
        f("clientId", clientId);
        f("clientToken", clientToken);
        f("enableLog", enableLog);
        f("privacyUrl", privacyUrl);
    }

    /// Both the id and the token are set.
    bool Complete() const { return !clientId.empty() && !clientToken.empty(); }

    /// The settings, read on the first call that finds the file and kept from then on. While the file is
    /// missing every call looks again and gives nothing; a damaged file is logged as an error (its path and
    /// where in it the damage is, never its values) and also gives nothing.
    static std::optional<StoreSettings> Load();
    /// Where Load looks: data/platform under the working folder unless set. Setting it forgets what was read.
    static void SetFolder(std::filesystem::path folder);
};
