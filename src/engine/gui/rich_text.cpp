/*
 * Turns text with b, u, color and size tags into styled characters, or into plain text without the
 * tags. Both ways first collect the well-formed tags and pair them with a stack; only paired tags
 * act as markup, and anything else stays in the text as ordinary characters. A stack of looks then
 * lets nested tags build on the ones around them.
 */
#include "engine/gui/rich_text.h"

#include "engine/gui/utf8_text.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Sizes outside this range are not taken as markup: a typo such as <size=4000> would fill the atlas.
constexpr int MinMarkupSize = 1;
constexpr int MaxMarkupSize = 256;

enum class TagKind { Bold, Underline, Colour, Size };

// One tag as found in the text; end is one past the closing bracket. It counts as markup only once
// matched is set.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color colour{1};
    float size = 0;
    std::size_t begin = 0;  // Byte range of the tag in the text.
    std::size_t end = 0;
    bool matched = false;
};

struct NamedColour {
    std::string_view name;
    int r, g, b;
};

constexpr std::array NamedColours{
    NamedColour{"black", 0, 0, 0},           NamedColour{"white", 255, 255, 255},  NamedColour{"red", 255, 0, 0},
    NamedColour{"green", 0, 128, 0},         NamedColour{"lime", 0, 255, 0},       NamedColour{"blue", 0, 0, 255},
    NamedColour{"yellow", 255, 255, 0},      NamedColour{"cyan", 0, 255, 255},     NamedColour{"aqua", 0, 255, 255},
    NamedColour{"magenta", 255, 0, 255},     NamedColour{"fuchsia", 255, 0, 255},  NamedColour{"grey", 128, 128, 128},
    NamedColour{"gray", 128, 128, 128},      NamedColour{"silver", 192, 192, 192}, NamedColour{"orange", 255, 165, 0},
    NamedColour{"purple", 128, 0, 128},      NamedColour{"brown", 165, 42, 42},    NamedColour{"maroon", 128, 0, 0},
    NamedColour{"navy", 0, 0, 128},          NamedColour{"olive", 128, 128, 0},    NamedColour{"teal", 0, 128, 128},
    NamedColour{"lightblue", 173, 216, 230}, NamedColour{"darkblue", 0, 0, 160},
};

// Accepts a name from the table, in lower case only, or a hex colour after #, with or without a
// pair of equal quotes. An empty result makes the whole tag plain text.
std::optional<Color> ColourValue(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        // The parser takes a C string, and a string_view into the text has no terminator of its
        // own.
        std::string copy(value);
        Color out;
        if (Math::ParseHexColor(copy.c_str(), out)) return out;
        return std::nullopt;
    }
    for (const NamedColour& named : NamedColours)
        if (named.name == value) return Math::Rgb(named.r, named.g, named.b);
    return std::nullopt;
}

// Reads the tag that starts at text[at] == '<'; nothing when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    // The first closing bracket ends the candidate. In "<a <b>" the candidate from the first
    // bracket is "a <b", which is refused, and the caller's search then finds "<b>" at byte 3.
    std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    Tag tag{TagKind::Bold};
    tag.begin = at;
    tag.end = close + 1;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    std::string_view name = inside.substr(0, inside.find('='));
    std::optional<std::string_view> value;
    // The name is shorter than the inside only if there was an equals sign, so an empty value is
    // still told apart from none.
    if (name.size() < inside.size()) value = inside.substr(name.size() + 1);
    if (tag.closing && value) return std::nullopt;
    if (name == "b" && !value) {
        tag.kind = TagKind::Bold;
    } else if (name == "u" && !value) {
        tag.kind = TagKind::Underline;
    } else if (name == "color") {
        tag.kind = TagKind::Colour;
        if (!tag.closing) {
            if (!value) return std::nullopt;
            std::optional<Color> colour = ColourValue(*value);
            if (!colour) return std::nullopt;
            tag.colour = *colour;
        }
    } else if (name == "size") {
        tag.kind = TagKind::Size;
        if (!tag.closing) {
            if (!value) return std::nullopt;
            int size = 0;
            auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), size);
            // The number must use up the whole value: "12px" stops at the p and is refused.
            if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
            if (size < MinMarkupSize || size > MaxMarkupSize) return std::nullopt;
            tag.size = static_cast<float>(size);
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

// Every well-formed tag of the text, with those that pair up properly marked as matched.
std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (std::optional<Tag> tag = ReadTag(text, at)) {
            tags.push_back(*tag);
            // The loop searches from at + 1, so this resumes exactly at the tag's end and finds a
            // tag that follows directly.
            at = tag->end - 1;
        }
    }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing) {
            open.push_back(i);
        } else if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
            tags[open.back()].matched = true;
            tags[i].matched = true;
            open.pop_back();
        }
    }
    return tags;
}

void AppendChars(std::vector<StyledChar>& out, std::string_view text, const StyledChar& look) {
    for (char32_t c : Utf8::Decode(text)) {
        StyledChar styled = look;
        styled.code = c;
        out.push_back(styled);
    }
}

}  // namespace

namespace RichText {

std::vector<StyledChar> Parse(std::string_view text, const StyledChar& base, bool rich) {
    std::vector<StyledChar> out;
    // Bytes are an upper bound, since each UTF-8 character takes at least one.
    out.reserve(text.size());
    if (!rich) {
        AppendChars(out, text, base);
        return out;
    }
    std::vector<Tag> tags = MatchedTags(text);
    // The base look stays at the bottom. Matched pairs are properly nested, so each pop removes a
    // look pushed by its own opening tag and the stack does not run empty.
    std::vector<StyledChar> looks{base};
    std::size_t at = 0;
    for (const Tag& tag : tags) {
        // Skipping without moving at leaves the unmatched tag inside the next stretch of text.
        if (!tag.matched) continue;
        // The text before a tag must be added before the look changes.
        AppendChars(out, text.substr(at, tag.begin - at), looks.back());
        at = tag.end;
        if (tag.closing) {
            looks.pop_back();
            continue;
        }
        // Starts from the enclosing look, so x in "<size=20><b>x</b></size>" is both bold and 20
        // in size.
        StyledChar look = looks.back();
        switch (tag.kind) {
        case TagKind::Bold: look.bold = true; break;
        case TagKind::Underline: look.underline = true; break;
        case TagKind::Colour: look.color = tag.colour; break;
        case TagKind::Size: look.size = tag.size; break;
        }
        looks.push_back(look);
    }
    AppendChars(out, text.substr(at), looks.back());
    return out;
}

// Uses the same pairing as Parse, so both drop the same tags: "a<b>c</b><u>d" becomes "ac<u>d".
std::string Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (const Tag& tag : MatchedTags(text)) {
        if (!tag.matched) continue;
        out.append(text.substr(at, tag.begin - at));
        at = tag.end;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace RichText
