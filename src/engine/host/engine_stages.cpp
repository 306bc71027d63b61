#include "engine/host/engine_stages.h"

#include "engine/host/screen_text.h"
#include "engine/render/renderer.h"

#include <fontconfig/fontconfig.h>
#include <utf8.h>

#include <memory>

namespace {

/// Characters the game cannot do without: a font that lacks any of them cannot show its texts.
constexpr const char* EssentialCharacters = "港口岛屿灯塔夜晚开始设置继续退出：，。";

}  // namespace

// The renderer, the GUI, the mixer and the preferences store are being written alongside the host. Until
// each is in, its stages keep FrameStages' behaviour, which is that of a frame without a window, and the
// methods below are where each is called from once it lands.

void EngineStages::LoadPreferences() {}

std::string EngineStages::FontProblem() {
    if (FcInit() == FcFalse) return "无法读取字体配置。请安装 fontconfig（apt install fontconfig）。";
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> wanted(FcCharSetCreate(), FcCharSetDestroy);
    const std::string text = EssentialCharacters;
    for (auto it = text.begin(); it != text.end();) FcCharSetAddChar(wanted.get(), utf8::next(it, text.end()));

    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> fields(FcObjectSetBuild(FC_CHARSET, nullptr),
                                                                       FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), fields.get()),
                                                                  FcFontSetDestroy);
    // The list holds only fonts whose characters include every wanted one.
    if (fonts != nullptr && fonts->nfont > 0) return {};
    return "找不到能显示中文的字体。请安装 fonts-lxgw-wenkai（apt install fonts-lxgw-wenkai）。";
}

void EngineStages::OpenAudio() {}

void EngineStages::CloseAudio() {}

std::string EngineStages::StartRenderer() {
    return {};
}

void EngineStages::StopRenderer() {}

void EngineStages::SetRenderEnabled(bool) {}

void EngineStages::FeedGui(const InputEvent&) {}

void EngineStages::RunGui(int, int) {}

std::optional<Vec4> EngineStages::CaretRect() {
    return std::nullopt;
}

std::vector<ScreenText> EngineStages::Texts() {
    return {};
}

void EngineStages::RenderWorld(int, int) {}

void EngineStages::RenderGui(int, int) {}

void EngineStages::Finish() {}

std::vector<std::uint8_t> EngineStages::ReadPixels(int, int) {
    return {};
}

FrameStats EngineStages::Stats() {
    return {};
}
