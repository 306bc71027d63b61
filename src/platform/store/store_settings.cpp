#include "platform/store/store_settings.h"

#include "engine/core/log.h"
#include "engine/storage/content_folder.h"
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
        // The report names files, paths and reasons only, so no secret reaches the log.
        Log::Error("[Quillane] 商店设置无法读取：{}", loader.Report());
        return std::nullopt;
    }
    loaded = settings;
    return loaded;
}

void StoreSettings::SetFolder(std::filesystem::path where) {
    folder = std::move(where);
    loaded.reset();
}
