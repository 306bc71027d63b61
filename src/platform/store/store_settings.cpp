#include "platform/store/store_settings.h"

#include "engine/core/log.h"
#include "engine/storage/content_folder.h"
#include "engine/storage/data_error.h"
#include "engine/storage/strict_loader.h"

#include <system_error>

namespace {

std::filesystem::path folder = ContentFolder::Of("platform");
std::optional<StoreSettings> loaded;

}  // namespace

std::optional<StoreSettings> StoreSettings::Load() {
    if (loaded) return loaded;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(folder / FileName, ignored)) return std::nullopt;
    StrictLoader loader(folder);
    StoreSettings settings;
    if (!loader.Load(FileName, settings)) {
        // Only where the damage is goes to the log: the parser's own reasons quote what it read last,
        // which in this file can be the token.
        std::string places;
        for (const DataError& error : loader.Errors()) places += (places.empty() ? "" : "、") + error.path;
        Log::Error("[Quillane] 商店设置无法读取：{}（{}）", (folder / FileName).string(), places);
        return std::nullopt;
    }
    loaded = settings;
    return loaded;
}

void StoreSettings::SetFolder(std::filesystem::path where) {
    folder = std::move(where);
    loaded.reset();
}
