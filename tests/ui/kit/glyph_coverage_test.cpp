// Every character the game can show must have a glyph in the fonts the GUI finds: a missing one draws
// as an empty box in front of the player.

#include "engine/gui/font_set.h"
#include "engine/gui/utf8_text.h"
#include "source_tree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Root() {
    return SourceTree();
}

// Binary mode keeps the bytes as they are for the UTF-8 decoder. A file that can't be opened gives
// an empty string, not an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Serves only to pick out source literals. Signs such as "…" or "×" lie below the limit, so a
// literal made of them alone is passed over, but next to a Chinese character they are noted with
// the rest.
bool IsWide(char32_t c) {
    return c >= 0x2E80;
}

// Where each character was first seen, for the failure message.
using Found = std::map<char32_t, std::string>;

// Spaces and control characters need no glyph and are left out. emplace doesn't replace an
// existing entry, which is what keeps the first place seen.
void Note(Found& found, const std::string& text, const std::string& where) {
    for (char32_t c : Utf8::Decode(text))
        if (c > U' ') found.emplace(c, where);
}

// Collects the strings at any depth of a JSON value. Object keys are noted too, but not those of
// arrays, where key() is just the index; numbers, booleans and null add nothing.
void Walk(const nlohmann::json& j, Found& found, const std::string& where) {
    if (j.is_string()) {
        Note(found, j.get<std::string>(), where);
    } else if (j.is_structured()) {
        for (const auto& item : j.items()) {
            if (j.is_object()) Note(found, item.key(), where);
            Walk(item.value(), found, where);
        }
    }
}

Found GameTexts() {
    Found found;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "data")) {
        if (entry.path().extension() != ".json") continue;
        // Malformed or empty JSON makes parse throw, which fails the test instead of quietly
        // skipping the file.
        Walk(nlohmann::json::parse(Read(entry.path())), found, entry.path().filename().string());
    }
    // String literals with Chinese in them, as the sources show them to the player.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const char* folder : {"src", "tests/scene"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string source = Read(entry.path());
            // The pattern takes a backslash together with the character after it, so an escaped
            // quote doesn't end a literal, and a literal can't run over a line break. The iterator
            // points into source, which is why that is a named variable. Group 1 is the text
            // between the quotes, with escapes left undecoded.
            for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m) {
                const std::string text = (*m)[1].str();
                const std::u32string chars = Utf8::Decode(text);
                if (std::any_of(chars.begin(), chars.end(), IsWide))
                    Note(found, text, entry.path().filename().string());
            }
        }
    }
    return found;
}

}  // namespace

TEST(GlyphCoverage, EveryCharacterOfTheGamesTextsHasAGlyph) {
    const Found found = GameTexts();
    // With nothing found, the loop below would have nothing to check and the test would pass, so a
    // minimum is required first.
    ASSERT_GT(found.size(), 100u) << "the texts were not found under " << Root();
    std::u32string sample;
    for (const auto& [c, where] : found) sample.push_back(c);
    FontSet fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(sample, error)) << error;
    std::string missing;
    for (const auto& [c, where] : found) {
        // Regular and bold may come from different fonts, so a character can be present in one and
        // missing in the other. Gaps are gathered into one string so that a single run reports
        // them together.
        for (bool bold : {false, true}) {
            const FontSet::Choice choice = fonts.For(c, bold);
            if (choice.font == nullptr || !choice.font->Covers(c)) {
                std::string one;
                Utf8::Append(one, c);
                missing += one + " (" + where + (bold ? ", bold" : "") + ") ";
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "no glyph for: " << missing;
}
