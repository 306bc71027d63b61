/*
 * Builds the panel's textures and styles once in OnCreate, then lays out and paints its controls
 * in OnGui. Before the layout, OnGui hands the panel's rectangle to the picker and the rest of the
 * screen to the mood as its viewport, so the world and the panel share the screen. The settings
 * are read from the mood and written straight back to it; the board keeps only clicks, the name,
 * the scroll position and the composing flag. That flag runs through three methods: DrawTextField
 * sets it, DrawCandidates shows the box while it holds, and OnUpdate clears it once text is typed.
 */
#include "scene/render_test_board.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_pass.h"
#include "engine/gui/gui_skin.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "scene/render_test_mood.h"
#include "scene/render_test_picker.h"

#include <cmath>
#include <string>

namespace {

/// The panel's margin from the screen's edges, its width on a landscape screen, and its inner padding.
constexpr float Margin = 16;
constexpr float PanelWidth = 440;
constexpr float Padding = 18;
constexpr float FontSize = 17;
constexpr float HeadingSize = 26;
constexpr float RowHeight = 34;
constexpr float PreviewHeight = 124;
// Much lower than the 10 lines of 24 units (240 in all) it has to show, so the list needs
// scrolling.
constexpr float ScrollHeight = 84;
constexpr int ScrollLines = 10;
constexpr float ScrollLineHeight = 24;
constexpr float BadgeDegrees = -8;
constexpr float BadgeScale = 1.3f;
// Textures for nine-slicing: rounded corners of this many pixels stay their size, the rest stretches.
constexpr int SliceSize = 32;
// Two corners of 10 leave 12 of the 32 pixels to stretch. Rounded uses the same number as its
// radius and the styles as their border, so the curve always falls inside the part that keeps its
// size.
constexpr int SliceCorner = 10;

const Color Ink = Math::Rgb(74, 60, 58);
const Color PaperColour = Math::Rgb(252, 244, 228);
const Color PaperEdge = Math::Rgb(210, 180, 150);
const Color NightPaper = Math::Rgb(196, 206, 240);
const Color Swatches[] = {Math::Rgb(246, 170, 170), Math::Rgb(170, 214, 170), Math::Rgb(160, 190, 240)};

/// A rounded rectangle with a border, for nine-slicing.
std::shared_ptr<Texture> Rounded(Color fill, Color edge, const char* name) {
    auto texture = std::make_shared<Texture>(SliceSize, SliceSize, name);
    const float r = SliceCorner;
    for (int y = 0; y < SliceSize; ++y)
        for (int x = 0; x < SliceSize; ++x) {
            // Distance outside the rounded shape, measured from the nearest corner's centre.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The nearest point of the inner square from 10 to 22. Along a straight side only one
            // coordinate is clamped, so the same formula serves sides and corners.
            const float cx = std::fmin(std::fmax(px, r), SliceSize - r);
            const float cy = std::fmin(std::fmax(py, r), SliceSize - r);
            // Negative inside the shape, positive outside. The radius is one pixel short of the
            // corner, which leaves room for the soft rim. In the middle row, x = 0 gives 9.5 - 9 =
            // 0.5, x = 2 gives -1.5 and x = 3 gives -2.5.
            const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - (r - 1);
            // Coverage for a smooth rim: full up to d = 0, gone from d = 1. The 0.5 above becomes
            // half transparent, while the pixel in the very corner, at about 4.4, vanishes.
            const float inside = Math::Clamp01(1 - d);
            // The border is the outer two pixels or so: x = 2 in the example still takes the edge
            // colour, x = 3 the fill.
            Color c = d > -2 ? edge : fill;
            c.a = inside;
            texture->SetPixel(x, y, c);
        }
    return texture;
}

// Plain white, so that Gui::color alone decides what colour it is drawn in.
std::shared_ptr<Texture> White() {
    auto texture = std::make_shared<Texture>(4, 4, "RenderTest/White");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color(1));
    return texture;
}

// The base of the text styles. It sets the colour for all four states, so a style built on it need
// only name the states that differ.
GuiStyle Text(float size, Color colour = Ink) {
    GuiStyle s;
    s.fontSize = size;
    s.normal.textColor = colour;
    s.hover.textColor = colour;
    s.active.textColor = colour;
    s.focused.textColor = colour;
    s.alignment = TextAnchor::MiddleLeft;
    s.margin = RectOffset{4, 4, 3, 3};
    s.stretchWidth = false;
    return s;
}

}  // namespace

// A square screen counts as landscape. For 1280 x 720 the result is x 824, y 16, 440 wide and 688
// high; for 800 x 1200 it is x 16, y 600, 768 wide and 584 high. In portrait there is no margin on
// top, since the world's viewport ends exactly there.
Rect RenderTestBoard::PanelRect(float screenWidth, float screenHeight) {
    if (screenHeight > screenWidth) {
        const float top = screenHeight * (1 - PortraitShare);
        return Rect(Margin, top, screenWidth - 2 * Margin, screenHeight - top - Margin);
    }
    return Rect(screenWidth - PanelWidth - Margin, Margin, PanelWidth, screenHeight - 2 * Margin);
}

// The order matters: textures come first because the styles take them, and button must be finished
// before toggle and badge copy it.
void RenderTestBoard::OnCreate() {
    paper = Rounded(PaperColour, PaperEdge, "RenderTest/Paper");
    buttonNormal = Rounded(Math::Rgb(250, 214, 180), Math::Rgb(200, 150, 120), "RenderTest/Button");
    buttonHover = Rounded(Math::Rgb(255, 232, 200), Math::Rgb(220, 160, 120), "RenderTest/ButtonHover");
    buttonActive = Rounded(Math::Rgb(230, 170, 140), Math::Rgb(170, 110, 90), "RenderTest/ButtonActive");
    toggleOn = Rounded(Math::Rgb(180, 220, 190), Math::Rgb(110, 160, 130), "RenderTest/ToggleOn");
    frameTexture = Rounded(Math::Rgb(120, 110, 150), Math::Rgb(80, 70, 110), "RenderTest/Frame");
    white = White();
    const RectOffset slice{SliceCorner, SliceCorner, SliceCorner, SliceCorner};

    panel.normal.background = paper;
    panel.border = slice;
    panel.padding = RectOffset{Padding, Padding, Padding - 4, Padding};

    heading = Text(HeadingSize);
    heading.fontStyle = FontStyle::Bold;
    label = Text(FontSize);
    rich = Text(FontSize);
    paragraph = Text(FontSize - 1);
    paragraph.wordWrap = true;
    paragraph.stretchWidth = true;
    paragraph.alignment = TextAnchor::UpperLeft;

    button = Text(FontSize);
    button.alignment = TextAnchor::MiddleCenter;
    button.border = slice;
    button.padding = RectOffset{14, 14, 4, 4};
    button.fixedHeight = RowHeight;
    button.normal.background = buttonNormal;
    button.hover.background = buttonHover;
    button.hover.textColor = Math::Rgb(150, 70, 40);
    button.active.background = buttonActive;
    button.active.textColor = Color(1);
    // A copy, not a link: later changes to button don't reach toggle. Only the looks for the
    // switched-on state are added.
    toggle = button;
    toggle.onNormal = GuiStyleState{toggleOn, Math::Rgb(40, 90, 60)};
    toggle.onHover = GuiStyleState{toggleOn, Math::Rgb(20, 70, 40)};
    toggle.onActive = GuiStyleState{buttonActive, Color(1)};

    badge = button;
    badge.normal.background = toggleOn;
    frame.normal.background = frameTexture;
    frame.border = slice;

    field = Text(FontSize);
    // No member of the board holds this texture or the next one; only the style does, so replacing
    // the background lets go of it.
    field.normal.background = Rounded(Color(1), Math::Rgb(190, 170, 160), "RenderTest/Field");
    field.focused.background = Rounded(Color(1), Math::Rgb(110, 150, 220), "RenderTest/FieldFocused");
    field.border = slice;
    field.padding = RectOffset{10, 10, 4, 4};
    field.fixedHeight = RowHeight;
    field.stretchWidth = true;
    field.clipping = TextClipping::Clip;

    candidates = Text(FontSize);
    candidates.normal.background = Rounded(Math::Rgb(60, 64, 90), Math::Rgb(30, 34, 60), "RenderTest/Candidates");
    candidates.normal.textColor = Color(1);
    candidates.border = slice;
    candidates.padding = RectOffset{10, 10, 4, 4};
}

// Any typed text ends the composition, whichever control has the focus.
void RenderTestBoard::OnUpdate() {
    // What an input method commits ends its composition.
    if (!Input::TypedText().empty()) composing = false;
}

// Runs for more than one pass, so layout calls are made in each of them and only direct drawing is
// held back for GuiPass::Paint.
void RenderTestBoard::OnGui() {
    const Rect area = PanelRect(Gui::ScreenWidth(), Gui::ScreenHeight());
    if (RenderTestPicker* p = picker.Get()) {
        const float ppu = Gui::PixelsPerUnit();
        const float screenPixels = Gui::ScreenHeight() * ppu;
        // The picker gets pixels counted from the bottom, while GUI units count from the top. On a
        // 1280 x 720 screen at 2 pixels per unit the panel ends at 704, so its lower edge lies at
        // 1440 - 1408 = 32 pixels.
        p->blocked = Vec4(area.x * ppu, screenPixels - area.YMax() * ppu, area.width * ppu, area.height * ppu);
    }
    if (RenderTestMood* m = mood.Get()) {
        const bool portrait = Gui::ScreenHeight() > Gui::ScreenWidth();
        // Fractions of the screen, also from the bottom: portrait gives the world the upper half.
        // On a 1280-wide landscape screen it gets (824 - 16) / 1280, about 0.63, so the margin
        // left of the panel stays out of it.
        m->worldViewport = portrait ? Vec4(0, PortraitShare, 1, 1 - PortraitShare)
                                    : Vec4(0, 0, (area.x - Margin) / Gui::ScreenWidth(), 1);
        Gui::backgroundColor = m->Night() ? NightPaper : Color(1);
    }
    GuiLayout::BeginArea(area, panel);
    // The night tint is meant for the paper alone; left on, it would colour the buttons and fields
    // too.
    Gui::backgroundColor = Color(1);
    GuiLayout::Label(GuiContent(title), heading);
    GuiLayout::Label(GuiContent(caption), label);
    DrawSettings();
    DrawControls();
    DrawPreviewAndTransforms();
    DrawTexts();
    DrawScrollList();
    DrawTextField();
    std::string picked = "无";
    if (const RenderTestPicker* p = picker.Get(); p != nullptr && !p->PickedName().empty()) picked = p->PickedName();
    GuiLayout::Label(GuiContent("选中：" + picked), label);
    GuiLayout::EndArea();
    // Comes after EndArea because the box is placed from the caret's screen position, not by the
    // panel's layout, and comes last so that it covers the panel.
    DrawCandidates();
}

void RenderTestBoard::DrawSettings() {
    RenderTestMood* m = mood.Get();
    if (m == nullptr) return;
    GuiLayout::BeginHorizontal();
    // The label below asks Night() again, so it changes in the same pass as the click. The paper's
    // tint was chosen earlier in OnGui and follows in the next one.
    if (GuiLayout::Button("切换昼夜", button)) m->SetNight(!m->Night());
    GuiLayout::Label(m->Night() ? "现在：夜晚" : "现在：白天", label);
    GuiLayout::EndHorizontal();
    GuiLayout::BeginHorizontal();
    // The mood's own fields are the toggles' only state, so a change made elsewhere shows here as
    // well.
    m->fog = GuiLayout::Toggle(m->fog, "雾", toggle);
    m->depthOfField = GuiLayout::Toggle(m->depthOfField, "景深", toggle);
    m->halfScale = GuiLayout::Toggle(m->halfScale, "半分辨率", toggle);
    GuiLayout::EndHorizontal();
}

void RenderTestBoard::DrawControls() {
    GuiLayout::BeginHorizontal();
    if (GuiLayout::Button("按钮", button)) ++clicks;
    // The disabled button counts too, so a click that got through would show in the number. The
    // flag is global and must be set back, or the rest of the panel would be disabled.
    Gui::enabled = false;
    if (GuiLayout::Button("不可用", button)) ++clicks;
    Gui::enabled = true;
    GuiLayout::Label(GuiContent("按下了 " + std::to_string(clicks) + " 次"), label);
    GuiLayout::EndHorizontal();
}

void RenderTestBoard::DrawPreviewAndTransforms() {
    GuiLayout::BeginHorizontal();
    const float previewWidth = PreviewHeight * 1.6f;
    // Space is reserved in every pass, outside the Paint check, so the layout stays the same
    // between passes.
    const Rect box = GuiLayout::GetRect(previewWidth, PreviewHeight, GuiStyle::None(),
                                        {GuiLayout::Width(previewWidth), GuiLayout::Height(PreviewHeight)});
    if (Gui::CurrentPass() == GuiPass::Paint) {
        Gui::DrawNineSlice(box, frame.normal.background.get(), frame.border, Color(1));
        Gui::DrawTexture(RectOffset{5, 5, 5, 5}.Remove(box), preview.get(), ScaleMode::ScaleAndCrop);
    }
    GuiLayout::Space(12);
    GuiLayout::BeginVertical();
    // The badge turns and the label grows about their own middles, so neither leaves its place.
    const Mat4 kept = Gui::matrix;
    const Rect turned = GuiLayout::GetRect(120, RowHeight, GuiStyle::None(), {GuiLayout::Width(120)});
    // Multiplying onto the kept matrix preserves whatever transform was already in force; it is
    // put back before the next layout call.
    Gui::matrix = kept * Gui::RotateAbout(BadgeDegrees, turned.Center());
    Gui::Box(turned, "旋转", badge);
    Gui::matrix = kept;
    GuiLayout::Space(6);
    const Rect grown = GuiLayout::GetRect(120, RowHeight, GuiStyle::None(), {GuiLayout::Width(120)});
    // The layout still counts 120 x 34, but 156 x 44.2 is drawn: 18 units more on either side and
    // 5.1 above and below.
    Gui::matrix = kept * Gui::ScaleAbout(BadgeScale, grown.Center());
    Gui::Label(grown, "放大", button);
    Gui::matrix = kept;
    const Rect swatches = GuiLayout::GetRect(120, RowHeight, GuiStyle::None(), {GuiLayout::Width(120)});
    if (Gui::CurrentPass() == GuiPass::Paint) {
        // Squares of 26 with gaps of 6 take 90 of the 120 units reserved.
        const float side = swatches.height - 8;
        for (int i = 0; i < 3; ++i) {
            Gui::color = Swatches[i];
            Gui::DrawTexture(Rect(swatches.x + static_cast<float>(i) * (side + 6), swatches.y + 4, side, side),
                             white.get());
        }
        Gui::color = Color(1);
    }
    GuiLayout::EndVertical();
    GuiLayout::EndHorizontal();
    GuiLayout::Label("着色：同一张白图，三种颜色", paragraph);
}

// One label with well-formed tags, one with an unclosed tag and a colour that is no hex number,
// and a long paragraph without line breaks that must wrap at the panel's width.
void RenderTestBoard::DrawTexts() {
    GuiLayout::Label("<b>粗体</b> <u>下划线</u> <color=#d0506a>彩色</color> <size=24>大字</size>", rich);
    GuiLayout::Label("坏标记照原样：<b>未闭合 <color=#zz>坏色", rich);
    GuiLayout::Label("海上起雾了，灯塔亮起来。守灯人提着灯走过码头，小船绕着岛慢慢地划，"
                     "炊烟飘向天空。「明天会是晴天吗？」",
                     paragraph);
}

void RenderTestBoard::DrawScrollList() {
    const Rect view = GuiLayout::GetRect(0, ScrollHeight, GuiStyle::None(),
                                         {GuiLayout::ExpandWidth(true), GuiLayout::Height(ScrollHeight)});
    if (Gui::CurrentPass() == GuiPass::Paint)
        Gui::DrawNineSlice(view, field.normal.background.get(), field.border, Color(1));
    const Rect inner = RectOffset{4, 4, 4, 4}.Remove(view);
    // Narrower than the view by the scroll bar and 4 units, so the lines don't run under the bar.
    // With 76 units visible of 240, the list can scroll by 164.
    const Rect content(0, 0, inner.width - Gui::Skin().scrollBarWidth - 4, ScrollLines * ScrollLineHeight);
    scroll = Gui::BeginScrollView(inner, scroll, content);
    // Positions count from the content's own corner, not the panel's; the scroll view moves them.
    for (int i = 0; i < ScrollLines; ++i)
        Gui::Label(Rect(8, static_cast<float>(i) * ScrollLineHeight, content.width - 8, ScrollLineHeight),
                   GuiContent("第 " + std::to_string(i + 1) + " 行：滚动视图里的文字"), label);
    Gui::EndScrollView();
}

void RenderTestBoard::DrawTextField() {
    GuiLayout::BeginHorizontal();
    // Must stand right before the field, since the name goes to the next control. FocusControl
    // below finds the field by the same string.
    Gui::SetNextControlName("NameField");
    name = GuiLayout::TextField(name, 0, field);
    if (GuiLayout::Button("输入法", button)) {
        // The scene's pretend input method: it starts composing pinyin in the name field, as a real one
        // would after the first keys; the driver then commits characters with its typing.
        Gui::FocusControl("NameField");
        Gui::Feed(GuiEvent::Composition("dao'yu", 6));
        // Only remembers that the candidate box should show; the composed text itself went in
        // through Gui::Feed.
        composing = true;
    }
    GuiLayout::EndHorizontal();
}

void RenderTestBoard::DrawCandidates() {
    if (!composing || Gui::CurrentPass() != GuiPass::Paint) return;
    const Rect caret = Gui::TextInputRect();
    // Both sides must be empty to count as no caret, because a caret of no width but some height
    // is still a valid one.
    if (caret.width <= 0 && caret.height <= 0) return;
    // The caret rectangle is in framebuffer pixels; the box hangs below it.
    const Vec2 below = Gui::FromPixels(Vec2(caret.x, caret.YMax()));
    const GuiContent choices("1 岛屿  2 导语  3 倒鱼");
    // Measured from the text, so the box fits when the choices change.
    const Vec2 size = candidates.CalcSize(choices);
    Gui::Box(Rect(below.x, below.y + 4, size.x, size.y), choices, candidates);
}
