#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/rect.h"
#include "ui/kit/ui_paper_part.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Texture;
enum class ResourceType : std::int32_t;

/// The look every screen shares: thirteen colour tokens that blend toward a night palette, the styles
/// of the GUI, nine-slice paper made from the "UI/" textures, a few textures made in code and the icon
/// cache. Every screen calls Ensure at the start of each GUI pass. All of it is static and main thread
/// only.
///
/// A missing paper texture logs one warning per build and that paper draws as a flat tinted panel; a
/// missing icon is null from Icon and false from DrawIcon, so callers draw their glyph instead.
class UiSkin {
public:
    static constexpr int TokenCount = 13;

    using PaperPart = UiPaperPart;

    // The colour tokens, in token order. They hold the day values until a night blend is set.
    static inline Color PaperWhite = Math::Rgb(250, 245, 233);
    static inline Color PaperShade = Math::Rgb(239, 230, 210);
    static inline Color Shade = Math::Rgb(111, 98, 86);
    static inline Color Pencil = Math::Rgb(138, 119, 96);
    static inline Color Text = Math::Rgb(74, 63, 53);
    static inline Color TextSoft = Math::Rgb(125, 110, 92);
    static inline Color Accent = Math::Rgb(184, 90, 69);
    static inline Color CoralInk = Math::Rgb(138, 58, 44);
    static inline Color Coral = Math::Rgb(200, 64, 47);
    static inline Color Moon = Math::Rgb(94, 143, 196);
    static inline Color Ink = Math::Rgb(59, 46, 34);
    static inline Color InkSoft = Math::Rgb(110, 90, 69);
    static inline Color Good = Math::Rgb(95, 154, 78);

    /// The night value of each token, 0xRRGGBB in token order.
    static constexpr std::array<int, TokenCount> NightHex = {0x3A4262, 0x2F3550, 0xB9B0C8, 0xA7AECB, 0xF1EADB,
                                                             0xB9BCCD, 0xF0A080, 0xFFE6DA, 0xFF7A66, 0x9DC3F0,
                                                             0xF4EEE2, 0xCFC3B2, 0x8FD07A};
    /// The tint paper takes at full night.
    static inline const Color NightPaper{0.36f, 0.40f, 0.56f, 1};

    // The styles; screens change their sizes and colours freely before drawing.
    static inline GuiStyle Frame, Panel, PanelSoft, Card, Pill, Tooltip, Button, ButtonGold, Title, Heading, Body,
        Small, Rich, RichSmall, Number, Big, Glyph, Center, CardTitle, CardBody, InkBody;

    // Textures made in code. White is a plain white texture for flat quads.
    static inline std::shared_ptr<Texture> White, Circle, CircleRing, Dot, Glow;

    /// The halo of ShadowLabel: six offsets around the text.
    static constexpr std::array<Vec2, 6> HaloOffsets = {Vec2(-1.2f, 0), Vec2(1.2f, 0), Vec2(0, -1.2f),
                                                        Vec2(0, 1.2f),  Vec2(-1, -1),  Vec2(1, 1)};

    // Tokens and night.

    static float Night() { return night; }
    /// Same as SetNight(k, false).
    static void SetNightValue(float k) { SetNight(k, false); }
    /// White by day, NightPaper at full night.
    static Color PaperTint();
    /// Blends every token between day and night by k (clamped to 0..1) and recolours the themed styles;
    /// nothing when k is the current blend, unless forced.
    static void SetNight(float k, bool force);
    static std::array<Color, TokenCount> Tokens();
    static void SetTokens(const std::array<Color, TokenCount>& t);
    /// The night counterpart of a colour: a token's night value, a light colour unchanged, or a dark
    /// colour turned light with the same hue.
    static Color NightOf(Color c);
    /// The colour moved toward its night counterpart by the current blend.
    static Color ForText(Color c);
    /// The text wrapped in a colour tag of ForText(c), six upper-case hex digits, alpha dropped.
    static std::string Colored(std::string_view text, Color c);
    static Color Hex(int rgb, float a = 1);
    /// Registers a style for night recolouring and returns it. A style cloned from a themed one passes
    /// the base as copyOf, so the clone keeps the true day colours. The style must outlive its entry.
    static GuiStyle& Themed(GuiStyle& style, const GuiStyle* copyOf = nullptr);
    /// Sets the text colours of normal, hover, active and on-normal from their day values and the blend.
    static void Recolor(GuiStyle& style, const std::array<Color, 4>& day);

    // Building the skin.

    /// Builds the skin once, and again when the panel's paper has been lost.
    static void Ensure();
    static GuiStyle BoxStyle(std::shared_ptr<Texture> background, RectOffset padding);
    static GuiStyle ButtonStyle(std::shared_ptr<Texture> marker, Color text);
    static GuiStyle Label(float size, FontStyle fontStyle, Color color);

    // Paper.

    /// A transparent 4 x 4 texture that stands for the paper part registered under it.
    static std::shared_ptr<Texture> Marker(const std::string& name, float cornerFrac, float maxScale);
    /// The part of "UI/" + name; the white texture, with a warning, when it is missing.
    static PaperPart MakePart(const std::string& name, float cornerFrac, float maxScale);
    /// The part registered for the style's normal background, or nothing.
    static const PaperPart* PartOf(const GuiStyle& style);
    /// Draws a panel in the style's paper (paint pass only); a style without paper draws itself.
    static void Paper(const Rect& r, const GuiStyle& style);
    /// Draws a button's paper, dimmed while the GUI is disabled and darker while pressed (paint pass only).
    static void PaintButton(const Rect& r, const GuiStyle& style, bool pressed);
    /// Draws a nine-slice part with its corners on whole pixels, tinted by color and the paper tint.
    static void DrawNine(const Rect& r, const PaperPart& part, Color color);

    // Icons and resources.

    /// The texture "UI/" + name, or null.
    static std::shared_ptr<Texture> Load(std::string_view name);
    /// Load, cached by name (a missing icon is looked up once); null for an empty name.
    static const Texture* Icon(std::string_view name);
    /// Draws the icon scaled to fit, a little darker at night; false (nothing drawn) when it is missing.
    static bool DrawIcon(const Rect& r, std::string_view name);
    static Color ResourceColor(ResourceType t);
    static const char* ResourceGlyph(ResourceType t);
    static const char* ResourceIcon(ResourceType t);

    // Texture makers.

    static std::shared_ptr<Texture> NewTex(int size, std::string name = {});
    static std::shared_ptr<Texture> CircleTex(int size, Color fill, Color border, float borderWidth);
    static std::shared_ptr<Texture> RoundRect(int size, float radius, Color top, Color bottom, Color border,
                                              float borderWidth, float inset);
    /// Signed distance from p to a box of half-size `half` with rounded corners.
    static float RoundBoxSdf(Vec2 p, Vec2 half, float radius);

    // Drawing operations. Each puts back the tint or matrix it changes.

    /// The soft glow stretched over r in c (paint pass only).
    static void DrawGlow(const Rect& r, Color c);
    /// The disc texture scaled to fit, tinted by the GUI tint, the tint and the paper tint (paint pass only).
    static void DrawDisc(const Rect& r, std::optional<Color> tint = std::nullopt);
    static void DrawCircle(const Rect& r, Color c);
    static void DrawRingOutline(const Rect& r, Color c);
    /// The icon when it loads; otherwise a disc in bg with a pencil ring and the glyph centred on it.
    static void DrawGlyph(const Rect& r, std::string_view glyph, Color bg, std::optional<Color> text = std::nullopt,
                          std::string_view icon = {});
    /// A ring of dots, the first at twelve o'clock, lit clockwise up to the fraction k.
    static void DrawRadialProgress(Vec2 center, float radius, float k, Color on, Color off, int dots, float dotSize);
    /// A progress bar: paper track and fill from height 6 up, flat rectangles below (paint pass only).
    static void DrawBar(const Rect& r, float k, Color fill, Color back);
    /// The filled rounded frame in c (paint pass only).
    static void DrawFrame(const Rect& r, Color c);
    /// A full-screen wash under modal screens, warm by day and dark blue at night.
    static void DrawDim(float alpha);
    /// A label with a paper-coloured halo; colour tags are left out of the halo.
    static void ShadowLabel(const Rect& r, std::string_view text, const GuiStyle& style);

    /// The tint DrawDim uses at the current night blend and that alpha.
    static Color DimTint(float alpha);
    /// The text without colour tags.
    static std::string StripColorTags(std::string_view text);
    /// The fill rectangle of a thick bar at fraction k.
    static Rect BarFill(const Rect& r, float k);
    /// Forgets the built skin, the cache and the night blend; between tests.
    static void ResetForTests();

private:
    struct ThemedEntry {
        GuiStyle* style;
        std::array<Color, 4> day;
    };

    static inline float night = 0;
    static inline std::optional<std::array<Color, TokenCount>> dayTokens;
    static inline std::vector<ThemedEntry> themed;
    static inline std::unordered_map<const Texture*, PaperPart> papers;
    static inline PaperPart panelTall, trackPart, fillPart;
    static inline std::shared_ptr<Texture> disc;
    static inline std::unordered_map<std::string, std::shared_ptr<Texture>> icons;
    static inline bool ready = false;
};
