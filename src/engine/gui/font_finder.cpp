/*
 * Turns a set of characters into font files by having Fontconfig rank the installed fonts and
 * taking the first one that passes stricter checks. Both public lookups collect their characters
 * in a set and hand it to Search. The lookup for a whole sample searches twice, the second time
 * for a heavier face tied to the family that the first search found. The configuration is loaded
 * on first use and shared by later searches until exit, while small owning structs release the
 * other Fontconfig objects on every return path.
 */
#include "engine/gui/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* PreferredFamily = "LXGW WenKai";
// The language decides which of the Han forms a font is chosen for; it is set here rather than taken
// from the locale, so LANG=C finds the same font as a Chinese desktop.
constexpr const char* Language = "zh-cn";

FcConfig* Config() {
    static FcConfig* config = [] {
        FcConfig* made = FcInitLoadConfigAndFonts();
        // Fontconfig keeps caches of its own beside the configuration; both go at exit, so that leak
        // checks see only the game's own allocations.
        std::atexit([] {
            // The static is read when the handler runs, not when it is registered, so it holds the
            // loaded configuration by then.
            FcConfigDestroy(config);
            FcFini();
        });
        return made;
    }();
    return config;
}

struct Pattern {
    FcPattern* p = FcPatternCreate();
    ~Pattern() { FcPatternDestroy(p); }
    Pattern() = default;
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
};

struct CharSet {
    FcCharSet* set = FcCharSetCreate();
    ~CharSet() { FcCharSetDestroy(set); }
    CharSet() = default;
    CharSet(const CharSet&) = delete;
    CharSet& operator=(const CharSet&) = delete;
};

struct SortedFonts {
    FcFontSet* set = nullptr;
    ~SortedFonts() {
        if (set != nullptr) FcFontSetDestroy(set);
    }
    SortedFonts() = default;
    SortedFonts(const SortedFonts&) = delete;
    SortedFonts& operator=(const SortedFonts&) = delete;
};

// A font may carry several family names, such as one per language, so each is compared, exactly
// and with case, until Fontconfig reports no more.
bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

std::string FirstFamily(FcPattern* font) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(name);
}

struct Match {
    FontFinder::FontFile file;
    std::string family;
};

// The best installed font for the request that covers every character of `need`; with a family given,
// only a face of that family at `minWeight` or heavier counts.
std::optional<Match> Search(const FcCharSet* need, int weight, const char* family, int minWeight) {
    FcConfig* config = Config();
    if (config == nullptr) return std::nullopt;
    Pattern pattern;
    // The family only steers the ranking: when it is not installed, other fonts still come back,
    // which is why a required family is checked again below.
    FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family ? family : PreferredFamily));
    FcPatternAddString(pattern.p, FC_LANG, reinterpret_cast<const FcChar8*>(Language));
    FcPatternAddCharSet(pattern.p, FC_CHARSET, need);
    FcPatternAddInteger(pattern.p, FC_WEIGHT, weight);
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    SortedFonts sorted;
    // FcFalse turns trimming off. Trimming drops fonts that add no characters to those ranked
    // before them, which could remove the very bold face being looked for.
    sorted.set = FcFontSort(config, pattern.p, FcFalse, nullptr, &result);
    if (sorted.set == nullptr) return std::nullopt;
    for (int i = 0; i < sorted.set->nfont; ++i) {
        FcPattern* font = sorted.set->fonts[i];
        FcCharSet* covered = nullptr;
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &covered) != FcResultMatch) continue;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        // Ranking weighs coverage but does not guarantee it, so a high-ranked font that lacks even
        // one needed character is passed over here.
        if (!FcCharSetIsSubset(need, covered)) continue;
        if (family != nullptr) {
            int found = 0;
            if (!HasFamily(font, family)) continue;
            // With a demibold minimum (180), a medium face (100) is refused and a bold one (200)
            // passes; a face without a plain integer weight is refused too.
            if (FcPatternGetInteger(font, FC_WEIGHT, 0, &found) != FcResultMatch || found < minWeight) continue;
        }
        Match match;
        // The strings belong to the sorted set, which is freed on return, so they are copied into
        // the match.
        match.file.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &match.file.index);
        match.family = FirstFamily(font);
        return match;
    }
    return std::nullopt;
}

}  // namespace

namespace FontFinder {

std::optional<Found> ForText(std::u32string_view sample, std::string& error) {
    CharSet need;
    for (char32_t c : sample) FcCharSetAddChar(need.set, static_cast<FcChar32>(c));
    std::optional<Match> regular = Search(need.set, FC_WEIGHT_REGULAR, nullptr, 0);
    if (!regular) {
        error = std::string(MissingFontMessage);
        return std::nullopt;
    }
    Found found;
    found.regular = regular->file;
    // If the family's only suitable face is already heavy, both searches return it; bold then
    // stays empty. Two faces of one collection file share a path but differ in index, so they
    // count as distinct.
    if (std::optional<Match> bold = Search(need.set, FC_WEIGHT_BOLD, regular->family.c_str(), FC_WEIGHT_DEMIBOLD))
        if (bold->file.path != regular->file.path || bold->file.index != regular->file.index) found.bold = bold->file;
    return found;
}

std::optional<FontFile> ForCharacter(char32_t code) {
    CharSet need;
    FcCharSetAddChar(need.set, static_cast<FcChar32>(code));
    if (std::optional<Match> match = Search(need.set, FC_WEIGHT_REGULAR, nullptr, 0)) return match->file;
    return std::nullopt;
}

}  // namespace FontFinder
