/*
 * Keeps a list of opened faces and picks one for each character. Load rebuilds the list with the
 * main face at index 0 and the bold face, if it opens, at index 1. For appends fallback faces as
 * characters need them and remembers each answer by index, so faces must keep their positions
 * until the next Load.
 */
#include "engine/gui/font_set.h"

#include "engine/core/log.h"
#include "engine/gui/font_finder.h"

namespace {

// Faces opened for stray characters, beyond which the main face draws its missing-glyph box.
constexpr std::size_t MaxFaces = 8;

}  // namespace

bool FontSet::Open(const std::string& path, int index, std::string& error) {
    std::unique_ptr<Font> font = Font::Open(path, index, error);
    if (!font) return false;
    faces.push_back(std::move(font));
    return true;
}

bool FontSet::Load(std::u32string_view sample, std::string& error) {
    faces.clear();
    fallbackFor.clear();
    boldFace = -1;
    std::optional<FontFinder::Found> found = FontFinder::ForText(sample, error);
    if (!found) return false;
    if (!Open(found->regular.path, found->regular.index, error)) return false;
    std::string boldError;
    // A bold face that fails to open does not fail the load: its error stays separate, and bold
    // text is thickened instead.
    if (found->bold && Open(found->bold->path, found->bold->index, boldError)) boldFace = 1;
    Log::Info("GUI font: {}{}", faces.front()->Path(), boldFace > 0 ? " with its bold face" : "");
    return true;
}

FontSet::Choice FontSet::For(char32_t code, bool bold) {
    Choice choice;
    if (faces.empty()) return choice;
    const bool hasBold = boldFace > 0;
    if (faces.front()->Covers(code)) {
        choice.face = static_cast<std::uint8_t>(bold && hasBold ? boldFace : 0);
        choice.font = faces[choice.face].get();
        choice.embolden = bold && !hasBold;
        return choice;
    }
    choice.font = faces.front().get();
    choice.embolden = bold;
    auto known = fallbackFor.find(code);
    // Failures are remembered as -1 too, so the font search runs at most once per character
    // between loads.
    if (known == fallbackFor.end()) {
        int index = -1;
        // The bold face is skipped, as it would make regular text look bold.
        for (std::size_t i = 1; i < faces.size(); ++i)
            if (static_cast<int>(i) != boldFace && faces[i]->Covers(code)) index = static_cast<int>(i);
        // The limit counts the main and bold faces, so with both open at most six fallbacks fit.
        if (index < 0 && faces.size() < MaxFaces)
            if (std::optional<FontFinder::FontFile> file = FontFinder::ForCharacter(code)) {
                std::string ignored;
                if (Open(file->path, file->index, ignored)) {
                    if (faces.back()->Covers(code))
                        index = static_cast<int>(faces.size()) - 1;
                    else
                        faces.pop_back();
                }
            }
        known = fallbackFor.emplace(code, index).first;
    }
    // At -1 the main face chosen above stands.
    if (known->second > 0) {
        choice.face = static_cast<std::uint8_t>(known->second);
        choice.font = faces[choice.face].get();
    }
    return choice;
}

Font::LineMetrics FontSet::Line(int pixelSize) const {
    if (faces.empty()) return {};
    return faces.front()->Line(pixelSize);
}
