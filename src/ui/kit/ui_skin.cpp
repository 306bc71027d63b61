/*
 * Holds the shared look of the GUI: colour tokens blended between day and night, the styles built
 * from them, and nine-slice paper and icons drawn in their tint. Ensure builds everything from day
 * colours and hands the text styles to Themed, which records their day colours so that SetNight
 * can recompute them from the same source at each blend. Paper is found indirectly: a style
 * carries a small marker texture as its background, papers maps that marker's address to the real
 * part, and DrawNine draws it. The night blend is shared by tokens, styles, paper tint and icons,
 * so it has to change through SetNight.
 */
#include "ui/kit/ui_skin.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "ui/kit/ui_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Tokens closer than this on every channel count as the same colour.
constexpr float TokenMatch = 0.004f;
// Colours at least this light keep their colour at night.
constexpr float LightLuminance = 0.6f;
// A dark colour's night form: saturation scaled, value mirrored toward light.
constexpr float NightSaturation = 0.65f;
// Base minus scale times value: a black (value 0) becomes 0.95 and a full-value colour 0.60, so
// the darker the day colour, the lighter its night form.
constexpr float NightValueBase = 0.95f;
constexpr float NightValueScale = 0.35f;
// The panel takes its tall paper when narrower than 12 / 5 = 2.4 times its height; kept as whole numbers
// so that a panel exactly 2.4 times as wide is not taken for a narrower one by rounding.
constexpr float TallPanelWidths = 12;
constexpr float TallPanelHeights = 5;
// Cells thinner than this are not drawn.
constexpr float MinCell = 0.01f;
// Both button colours are factors multiplied into the current GUI tint, not colours that replace
// it.
constexpr Color DisabledButton{0.86f, 0.84f, 0.80f, 0.85f};
constexpr Color PressedButton{0.93f, 0.89f, 0.83f, 1};
// Icons darken this much per channel at full night.
constexpr Color IconNightDarken{0.16f, 0.14f, 0.06f, 0};
constexpr int MarkerSize = 4;
constexpr int WhiteSize = 4;
constexpr int CircleSize = 64;
constexpr int DotSize = 16;
constexpr float RingWidth = 3;
// The 16 pixel border is wider than the 14 pixel radius, so the curve lies wholly in the
// unstretched corners and 40 - 2 * 16 = 8 pixels are left to stretch.
constexpr int FrameSize = 40;
constexpr float FrameRadius = 14;
constexpr float FrameBorder = 16;

float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Blends alpha along with the colour and does not clamp t; callers pass 0..1.
Color Lerp4(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// Takes a hue in 0..1. A hue of exactly 1 gives sector 6, which the modulo wraps back to sector 0,
// the same red as hue 0.
Color FromHsv(float h, float s, float v, float a) {
    const float i = std::floor(h * 6);
    const float f = h * 6 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - f * s);
    const float t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
    }
}

void ToHsv(Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    h = 0;
    // Greys leave here with hue and saturation 0, before the divisions by d below.
    if (d <= 0) return;
    if (mx == c.r) {
        h = (c.g - c.b) / d;
        // With red the largest and blue above green the hue comes out negative: (1, 0, 0.5) gives
        // -0.5, moved to 5.5 and then 5.5 / 6 = 0.917.
        if (h < 0) h += 6;
    } else if (mx == c.g) {
        h = (c.b - c.r) / d + 2;
    } else {
        h = (c.r - c.g) / d + 4;
    }
    h /= 6;
}

int Byte(float v) {
    return static_cast<int>(std::lround(Math::Clamp01(v) * 255));
}

// The order here must match NightHex, because tokens, day values and night values are paired by
// index alone.
std::array<Color*, UiSkin::TokenCount> TokenSlots() {
    return {&UiSkin::PaperWhite, &UiSkin::PaperShade, &UiSkin::Shade,    &UiSkin::Pencil, &UiSkin::Text,
            &UiSkin::TextSoft,   &UiSkin::Accent,     &UiSkin::CoralInk, &UiSkin::Coral,  &UiSkin::Moon,
            &UiSkin::Ink,        &UiSkin::InkSoft,    &UiSkin::Good};
}

// The day tokens as first seen, which are the day values because nothing blends before a capture.
std::array<Color, UiSkin::TokenCount>& DayTokens(std::optional<std::array<Color, UiSkin::TokenCount>>& slot) {
    if (!slot) slot = UiSkin::Tokens();
    return *slot;
}

// Rounds v to a whole pixel and converts back to GUI units: v 3.5 at scale 1.5 and offset 0 is
// pixel 5.25, rounded to 5, which returns 3.333. A scale near zero returns v as it is, since it
// could not be divided out again.
float Snap(float v, float scale, float offset) {
    if (std::fabs(scale) < 1e-6f) return v;
    return (std::nearbyint(v * scale + offset) - offset) / scale;
}

}  // namespace

Color UiSkin::PaperTint() {
    const float n = Math::Clamp01(night);
    Color t = Color(1) + (NightPaper - Color(1)) * n;
    // Alpha is pinned to 1 so that the tint never changes how opaque paper is. At half night the
    // tint is (0.68, 0.70, 0.78).
    t.a = 1;
    return t;
}

void UiSkin::SetNight(float k, bool force) {
    k = Math::Clamp01(k);
    if (!force && k == night) return;
    // The day values must be captured before SetTokens overwrites the tokens, or a blended set
    // would be taken for the day.
    const auto& day = DayTokens(dayTokens);
    // Set before the loop over themed, because Recolor reads night rather than taking k.
    night = k;
    std::array<Color, TokenCount> blended{};
    // Blends from the day values and not from the current tokens, so repeated calls do not drift
    // and k = 0 restores the day.
    for (int i = 0; i < TokenCount; ++i) blended[i] = Lerp4(day[i], Hex(NightHex[i]), k);
    SetTokens(blended);
    for (auto& entry : themed) Recolor(*entry.style, entry.day);
}

std::array<Color, UiSkin::TokenCount> UiSkin::Tokens() {
    std::array<Color, TokenCount> out{};
    auto slots = TokenSlots();
    for (int i = 0; i < TokenCount; ++i) out[i] = *slots[i];
    return out;
}

// Writes the tokens only. Styles hold copies of the colours, so they keep their old ones until
// Recolor runs.
void UiSkin::SetTokens(const std::array<Color, TokenCount>& t) {
    auto slots = TokenSlots();
    for (int i = 0; i < TokenCount; ++i) *slots[i] = t[i];
}

// Gives the full night colour whatever the current blend is; ForText and Recolor do the blending.
// The input is taken as a day colour, since it is compared with the day tokens.
Color UiSkin::NightOf(Color c) {
    const auto& day = DayTokens(dayTokens);
    for (int i = 0; i < TokenCount; ++i) {
        // Tokens are tested before lightness, so PaperWhite gets its dark night value although it
        // is light. The tolerance just covers one step of an 8-bit channel, 1 / 255 = 0.0039.
        if (std::fabs(c.r - day[i].r) <= TokenMatch && std::fabs(c.g - day[i].g) <= TokenMatch &&
            std::fabs(c.b - day[i].b) <= TokenMatch)
            return Hex(NightHex[i], c.a);
    }
    if (Luminance(c) >= LightLuminance) return c;
    float h = 0, s = 0, v = 0;
    ToHsv(c, h, s, v);
    // For example (0.2, 0.2, 0.4) has saturation 0.5 and value 0.4, which become 0.325 and 0.95 -
    // 0.14 = 0.81, giving about (0.55, 0.55, 0.81).
    return FromHsv(h, s * NightSaturation, NightValueBase - NightValueScale * v, c.a);
}

Color UiSkin::ForText(Color c) {
    if (night <= 0) return c;
    return Lerp4(c, NightOf(c), Math::Clamp01(night));
}

// The text goes in unescaped, so tags it already holds stay active. By day (1, 0.5, 0) yields the
// tag colour FF8000, as 127.5 rounds up to 128.
std::string UiSkin::Colored(std::string_view text, Color c) {
    const Color t = ForText(c);
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Byte(t.r), Byte(t.g), Byte(t.b), text);
}

Color UiSkin::Hex(int rgb, float a) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

GuiStyle& UiSkin::Themed(GuiStyle& style, const GuiStyle* copyOf) {
    // The colours the style has now are recorded as its day colours, so without copyOf it must
    // still carry day colours when it is registered.
    std::array<Color, 4> day = {style.normal.textColor, style.hover.textColor, style.active.textColor,
                                style.onNormal.textColor};
    if (copyOf != nullptr) {
        // The base is found by address. If it was never registered, the style's own colours are
        // used.
        auto found =
            std::find_if(themed.begin(), themed.end(), [&](const ThemedEntry& e) { return e.style == copyOf; });
        if (found != themed.end()) day = found->day;
    }
    // Appends without looking for an earlier entry of the same style; SetNight goes through the
    // entries in order, so the later one has the last word.
    themed.push_back({&style, day});
    Recolor(style, day);
    return style;
}

void UiSkin::Recolor(GuiStyle& style, const std::array<Color, 4>& day) {
    const float n = Math::Clamp01(night);
    GuiStyleState* states[4] = {&style.normal, &style.hover, &style.active, &style.onNormal};
    // Starts from the stored day colours each time, so the result depends only on the blend and
    // not on earlier recolouring.
    for (int i = 0; i < 4; ++i) states[i]->textColor = Lerp4(day[i], NightOf(day[i]), n);
}

void UiSkin::Ensure() {
    // Cheap enough to call on each pass: a built skin costs two checks. Losing the panel's
    // background is what triggers a rebuild.
    if (ready && Panel.normal.background) return;
    ready = true;
    const float remembered = night;
    // The styles below copy the tokens and Themed records those copies as day colours, so the
    // tokens have to be back at day while building. The last line of this method restores the
    // blend.
    if (remembered > 0) SetNight(0, true);

    // The kit's own painted art stands in for any "UI/" texture nobody else registered.
    UiArt::Register();
    themed.clear();
    // The keys are raw marker addresses, so old entries must go before their textures are freed
    // and an address can be used again.
    papers.clear();
    // Has to exist before the first MakePart, which falls back to White when a texture is missing.
    White = NewTex(WhiteSize, "white");
    for (int y = 0; y < WhiteSize; ++y)
        for (int x = 0; x < WhiteSize; ++x) White->SetPixel(x, y, Color(1));

    Circle = CircleTex(CircleSize, Color(1), Color(0), 0);
    CircleRing = CircleTex(CircleSize, Color(0), Color(1), RingWidth);
    Dot = CircleTex(DotSize, Color(1), Color(0), 0);

    // Plain white, so that DrawFrame can give it its colour through the background tint.
    Frame = BoxStyle(RoundRect(FrameSize, FrameRadius, Color(1), Color(1), Color(0), 0, 0), RectOffset{});
    Frame.border = RectOffset{FrameBorder, FrameBorder, FrameBorder, FrameBorder};

    // May be null; DrawDisc then uses Circle.
    disc = Load("ui_disc");
    // These three parts have no marker because no style leads to them: Paper and DrawBar use them
    // directly.
    panelTall = MakePart("ui_panel_tall", 0.30f, 0.29f);
    trackPart = MakePart("ui_bar_track", 0.45f, 1);
    fillPart = MakePart("ui_bar_fill", 0.45f, 1);

    Panel = BoxStyle(Marker("ui_panel", 0.30f, 0.53f), RectOffset{16, 16, 12, 12});
    PanelSoft = BoxStyle(Marker("ui_panel_soft", 0.35f, 0.50f), RectOffset{12, 12, 8, 8});
    Card = BoxStyle(Marker("ui_card", 0.25f, 0.25f), RectOffset{16, 16, 14, 14});
    Pill = BoxStyle(Marker("ui_pill", 0.42f, 0.50f), RectOffset{10, 12, 4, 4});

    // Shares the marker of PanelSoft, so PartOf finds the same paper for both; PanelSoft must be
    // built first.
    Tooltip = BoxStyle(PanelSoft.normal.background, RectOffset{14, 14, 10, 10});
    Tooltip.fontSize = 14;
    Tooltip.normal.textColor = Text;
    Tooltip.richText = true;
    Tooltip.wordWrap = true;
    Tooltip.alignment = TextAnchor::UpperLeft;

    Button = ButtonStyle(Marker("ui_button_normal", 0.42f, 0.40f), Text);
    ButtonGold = ButtonStyle(Marker("ui_button_gold", 0.42f, 0.40f), CoralInk);

    Title = Label(20, FontStyle::Bold, Text);
    Heading = Label(16, FontStyle::Bold, Accent);
    Body = Label(14, FontStyle::Normal, Text);
    Small = Label(12, FontStyle::Normal, TextSoft);
    Rich = Label(14, FontStyle::Normal, Text);
    RichSmall = Label(12, FontStyle::Normal, TextSoft);
    Number = Label(17, FontStyle::Bold, Text);
    Number.alignment = TextAnchor::MiddleLeft;
    Number.wordWrap = false;
    Big = Label(34, FontStyle::Bold, Accent);
    Big.alignment = TextAnchor::MiddleCenter;
    Big.wordWrap = false;
    Glyph = Label(15, FontStyle::Bold, Text);
    Glyph.alignment = TextAnchor::MiddleCenter;
    Glyph.wordWrap = false;
    Center = Label(14, FontStyle::Normal, Text);
    Center.alignment = TextAnchor::MiddleCenter;
    CardTitle = Label(22, FontStyle::Bold, Ink);
    CardTitle.alignment = TextAnchor::MiddleCenter;
    CardBody = Label(15, FontStyle::Normal, Ink);
    CardBody.alignment = TextAnchor::UpperCenter;
    InkBody = Label(14, FontStyle::Normal, Ink);
    // Only the rich styles read markup; the plain ones show their text as it stands.
    for (GuiStyle* plain : {&Title, &Heading, &Body, &Small, &Number, &Big, &Glyph, &CardTitle})
        plain->richText = false;

    // Comes after all text colours are set, since Themed takes its snapshot on the spot. The box
    // styles and Frame are left out and are not recoloured.
    for (GuiStyle* s : {&Tooltip, &Button, &ButtonGold, &Title, &Heading, &Body, &Small, &Rich, &RichSmall, &Number,
                        &Big, &Glyph, &Center, &CardTitle, &CardBody, &InkBody})
        Themed(*s);

    if (remembered > 0) SetNight(remembered, true);
}

GuiStyle UiSkin::BoxStyle(std::shared_ptr<Texture> background, RectOffset padding) {
    GuiStyle s;
    s.padding = padding;
    s.normal.background = std::move(background);
    return s;
}

GuiStyle UiSkin::ButtonStyle(std::shared_ptr<Texture> marker, Color text) {
    GuiStyle s;
    s.padding = RectOffset{8, 8, 4, 4};
    s.alignment = TextAnchor::MiddleCenter;
    s.fontSize = 14;
    s.fontStyle = FontStyle::Bold;
    s.wordWrap = true;
    s.richText = true;
    s.normal.background = std::move(marker);
    // All four states that Recolor handles get the colour, so the text does not change on hover or
    // press.
    for (GuiStyleState* st : {&s.normal, &s.hover, &s.active, &s.onNormal}) st->textColor = text;
    return s;
}

GuiStyle UiSkin::Label(float size, FontStyle fontStyle, Color color) {
    GuiStyle s;
    s.fontSize = size;
    s.fontStyle = fontStyle;
    s.wordWrap = true;
    s.padding = RectOffset{0, 0, 1, 1};
    s.margin = RectOffset{0, 0, 2, 2};
    // Only the normal state is set; the other three keep the default colours of GuiStyle, and
    // Themed records those as their day colours.
    s.normal.textColor = color;
    return s;
}

std::shared_ptr<Texture> UiSkin::Marker(const std::string& name, float cornerFrac, float maxScale) {
    auto marker = std::make_shared<Texture>(MarkerSize, MarkerSize, "paper_" + name);
    // The map does not own the marker. A style's background has to keep it alive for as long as
    // its address serves as the key.
    papers[marker.get()] = MakePart(name, cornerFrac, maxScale);
    return marker;
}

UiSkin::PaperPart UiSkin::MakePart(const std::string& name, float cornerFrac, float maxScale) {
    PaperPart part;
    part.tex = Load(name);
    if (!part.tex) {
        Log::Warning("[Quillane] 缺 UI 贴图 {}", name);
        part.tex = White;
    }
    // A 200 x 100 texture with fraction 0.30 gets corners of 30 pixels; the 4 x 4 white fallback
    // gets 1.2.
    part.cornerPx = static_cast<float>(std::min(part.tex->Width(), part.tex->Height())) * cornerFrac;
    part.maxScale = maxScale;
    return part;
}

// Copies of a style share its background and so find the same part. The pointer stays valid until
// papers is cleared, which a rebuild in Ensure does.
const UiSkin::PaperPart* UiSkin::PartOf(const GuiStyle& style) {
    auto found = papers.find(style.normal.background.get());
    return found == papers.end() ? nullptr : &found->second;
}

void UiSkin::Paper(const Rect& r, const GuiStyle& style) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    // Must precede PartOf, because a rebuild would leave the part pointer dangling.
    Ensure();
    const PaperPart* part = PartOf(style);
    if (part == nullptr) {
        Gui::DrawStyle(r, GuiContent(), style, false, false, false, false);
        return;
    }
    // Compared by address, so a copy of Panel keeps the wide paper. At height 100 a width of 239
    // gives 1195 < 1200 and goes tall, while 240 stays wide.
    if (&style == &Panel && r.width * TallPanelHeights < r.height * TallPanelWidths) part = &panelTall;
    DrawNine(r, *part, Gui::color);
}

// Does not build the skin itself, and a style without paper draws nothing here, unlike in Paper.
// Disabled takes precedence over pressed.
void UiSkin::PaintButton(const Rect& r, const GuiStyle& style, bool pressed) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    const PaperPart* part = PartOf(style);
    if (part == nullptr) return;
    Color c = Gui::color;
    if (!Gui::enabled)
        c *= DisabledButton;
    else if (pressed)
        c *= PressedButton;
    DrawNine(r, *part, c);
}

void UiSkin::DrawNine(const Rect& r, const PaperPart& part, Color color) {
    if (!part.tex) return;
    const auto tw = static_cast<float>(part.tex->Width());
    const auto th = static_cast<float>(part.tex->Height());
    // The smallest of three limits: the part's own, the texture's full height fitting the
    // rectangle, and two corners fitting its width. With a 256 x 128 texture, 32 pixel corners and
    // maxScale 0.25, a 200 x 64 rectangle gets 0.25 and 8 unit corners; at height 16 it gets 0.125
    // and 4.
    const float scale =
        std::min({part.maxScale, r.height / th, part.cornerPx > 0 ? r.width / (2 * part.cornerPx) : 1.0f});
    // Capped at half of each side so that opposite corners meet at most and never cross.
    const float c = std::min({scale * part.cornerPx, r.width / 2, r.height / 2});

    // Corners land on whole framebuffer pixels under any UI scale, so their edges stay sharp.
    const Vec2 origin = Gui::ToPixels(Vec2(0, 0));
    // Mapping two points yields the offset and the pixels per unit on each axis, the two numbers
    // Snap needs.
    const Vec2 unit = Gui::ToPixels(Vec2(1, 1)) - origin;
    const float xs[4] = {Snap(r.x, unit.x, origin.x), Snap(r.x + c, unit.x, origin.x),
                         Snap(r.XMax() - c, unit.x, origin.x), Snap(r.XMax(), unit.x, origin.x)};
    const float ys[4] = {Snap(r.y, unit.y, origin.y), Snap(r.y + c, unit.y, origin.y),
                         Snap(r.YMax() - c, unit.y, origin.y), Snap(r.YMax(), unit.y, origin.y)};
    // Texture coordinates depend on the texture alone, so the same corner art is sampled however
    // small it is drawn.
    const float cu = part.cornerPx / tw;
    const float cv = part.cornerPx / th;
    const float us[4] = {0, cu, 1 - cu, 1};
    const float vs[4] = {0, cv, 1 - cv, 1};

    const Color saved = Gui::color;
    // The colour replaces the GUI tint, so callers that want that tint multiply it in themselves.
    // They must leave out the paper tint, which is added here.
    Gui::color = color * PaperTint();
    for (int row = 0; row < 3; ++row) {
        // Rows and columns that have collapsed are skipped, such as the middle row when the
        // corners take up the full height.
        if (ys[row + 1] - ys[row] < MinCell) continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] < MinCell) continue;
            Gui::DrawTextureWithTexCoords(Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]), part.tex.get(),
                                          Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]));
        }
    }
    Gui::color = saved;
}

std::shared_ptr<Texture> UiSkin::Load(std::string_view name) {
    return Resources::Load<Texture>("UI/" + std::string(name));
}

const Texture* UiSkin::Icon(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key(name);
    auto found = icons.find(key);
    // A null result is stored as well, so a texture that turns up later is not seen until the
    // cache is cleared. The cache owns the icon and callers get a bare pointer.
    if (found == icons.end()) found = icons.emplace(key, Load(name)).first;
    return found->second.get();
}

bool UiSkin::DrawIcon(const Rect& r, std::string_view name) {
    const Texture* icon = Icon(name);
    if (icon == nullptr) return false;
    const Color saved = Gui::color;
    if (night > 0) {
        const float n = Math::Clamp01(night);
        // At full night the factors are 0.84, 0.86 and 0.94 for red, green and blue; alpha is
        // untouched because its darkening is 0.
        Gui::color *= Color(1) - IconNightDarken * n;
    }
    Gui::DrawTexture(r, icon, ScaleMode::ScaleToFit);
    Gui::color = saved;
    return true;
}

// The header only declares the enum, so the cases go by number. The same numbering runs through
// the glyph and icon functions and must stay in step; a value outside 0..2 takes the default.
Color UiSkin::ResourceColor(ResourceType t) {
    switch (static_cast<int>(t)) {
    case 0: return Math::Rgb(154, 106, 58);
    case 1: return Math::Rgb(111, 123, 132);
    case 2: return Math::Rgb(110, 148, 64);
    default: return Math::Rgb(201, 131, 32);
    }
}

const char* UiSkin::ResourceGlyph(ResourceType t) {
    switch (static_cast<int>(t)) {
    case 0: return "木";
    case 1: return "石";
    case 2: return "食";
    default: return "油";
    }
}

const char* UiSkin::ResourceIcon(ResourceType t) {
    switch (static_cast<int>(t)) {
    case 0: return "icon_wood";
    case 1: return "icon_stone";
    case 2: return "icon_food";
    default: return "icon_oil";
    }
}

void UiSkin::ResetForTests() {
    // Emptied before SetNight, which would otherwise write through the stored pointers to styles
    // that may no longer exist.
    themed.clear();
    SetNight(0, true);
    ready = false;
    papers.clear();
    icons.clear();
    Panel = GuiStyle();
    // Ensure does not make the glow; DrawGlow builds it again on first use.
    Glow.reset();
}
