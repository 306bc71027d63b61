/*
 * Drives the immediate-mode GUI through whole frames and checks clicks, coordinates, passes,
 * depth, recorded texts and the vertices in the draw batch. Feed queues events, and RunFrame then
 * runs the callback once per pass: layout, an input pass for each event, another layout if an
 * event was used, and paint last. A control therefore executes several times a frame, while its
 * click shows up in one pass. After the frame the tests read what Gui keeps: the active and hot
 * controls, Texts() and Batch(). This is shared static state, which GuiTest resets around each
 * test.
 */
#include "engine/gui/gui.h"

#include "engine/core/world.h"
#include "engine/gui/gui_batch.h"
#include "engine/render/texture.h"
#include "gui_test_fonts.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The button covers x from 100 to 220 and y from 100 to 140, so Inside lies in it and Outside does
// not.
const Rect ButtonRect(100, 100, 120, 40);
const Vec2 Inside(150, 120);
const Vec2 Outside(20, 20);

// Runs one frame with the given events and returns how often the button reported a click.
int ClicksIn(const std::vector<GuiEvent>& events) {
    for (const GuiEvent& e : events) Gui::Feed(e);
    int clicks = 0;
    Gui::RunFrame([&] {
        if (Gui::Button(ButtonRect, "开始")) ++clicks;
    });
    return clicks;
}

// Finds a recorded text by exact match, or returns null. The pointer leads into Gui's own list, so
// read it before the next frame is run.
const GuiTextRecord* FindText(const std::string& text) {
    for (const GuiTextRecord& r : Gui::Texts())
        if (r.text == text) return &r;
    return nullptr;
}

using GuiControls = GuiTest;

}  // namespace

TEST_F(GuiControls, ButtonClicksOnlyWhenPressAndReleaseAreBothOverIt) {
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}), 1);
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Outside)}), 0);
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Outside), GuiEvent::PointerUp(Inside)}), 0);
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside, 1), GuiEvent::PointerUp(Inside, 1)}), 0) << "right button";
    // Pressed in one frame, released in the next.
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside)}), 0);
    // The active control is what carries the press over to the next frame, and the release clears
    // it.
    EXPECT_NE(Gui::ActiveControl(), 0);
    EXPECT_EQ(ClicksIn({GuiEvent::PointerUp(Inside)}), 1);
    EXPECT_EQ(Gui::ActiveControl(), 0);
    // A touch works like a press; a disabled GUI takes none.
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside, 0, true), GuiEvent::PointerUp(Inside, 0, true)}), 1);
    Gui::Feed(GuiEvent::PointerDown(Inside));
    Gui::Feed(GuiEvent::PointerUp(Inside));
    int clicks = 0;
    Gui::RunFrame([&] {
        Gui::enabled = false;
        if (Gui::Button(ButtonRect, "开始")) ++clicks;
    });
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuiControls, PointerPixelsMapThroughTheScreenScaleAndTheMatrix) {
    Gui::SetScreen(1600, 1200, 2);
    EXPECT_EQ(Gui::ScreenWidth(), 800);
    // At scale 2 the pixel (300, 240) is the unit (150, 120), inside the button. The same point
    // unscaled, (150, 120), becomes (75, 60) and misses.
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside * 2.0f), GuiEvent::PointerUp(Inside * 2.0f)}), 1);
    EXPECT_EQ(ClicksIn({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}), 0);
    Gui::SetScreen(800, 600, 1);
    // Under a UI scale of 2 the button covers twice its units on screen.
    const Vec2 scaledInside = ButtonRect.Position() * 2.0f + Vec2(200, 60);
    Vec2 seen(0);
    int clicks = 0;
    Gui::Feed(GuiEvent::PointerDown(scaledInside));
    Gui::Feed(GuiEvent::PointerUp(scaledInside));
    Gui::RunFrame([&] {
        // The matrix must be set before the mouse is read: (400, 260) in pixels becomes (200, 130)
        // in the caller's units, inside the button.
        Gui::matrix = Gui::ScaleAbout(2, Vec2(0, 0));
        seen = Gui::MousePosition();
        if (Gui::Button(ButtonRect, "开始")) ++clicks;
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, scaledInside * 0.5f);
}

TEST_F(GuiControls, MatricesPivotInTheCallersCoordinates) {
    Vec2 pivot(0), right(0), turned(0);
    Gui::RunFrame([&] {
        Gui::BeginGroup(Rect(100, 100, 300, 300));
        // Multiplying on the right applies the new transform first, in the group's own
        // coordinates, and keeps what the matrix already holds.
        Gui::matrix = Gui::matrix * Gui::ScaleAbout(2, Vec2(10, 10));
        pivot = Gui::ToPixels(Vec2(10, 10));
        right = Gui::ToPixels(Vec2(20, 10));
        Gui::matrix = Gui::matrix * Gui::RotateAbout(90, Vec2(10, 10));
        // (20, 10) turns about (10, 10) to (10, 20), the scale of 2 takes that to (10, 30), and
        // the group's corner moves it to (110, 130).
        turned = Gui::ToPixels(Vec2(20, 10));
        Gui::EndGroup();
    });
    EXPECT_EQ(pivot, Vec2(110, 110));
    EXPECT_EQ(right, Vec2(130, 110));
    EXPECT_NEAR(turned.x, 110, 1e-3f);
    EXPECT_NEAR(turned.y, 130, 1e-3f) << "a quarter turn, clockwise on a screen whose y points down";
}

TEST_F(GuiControls, HoverDrawsTheHoverStateAndATouchLeavesNoHover) {
    GuiStyle style;
    // Two separate textures let the test tell the states apart by pointer; their pixels do not
    // matter.
    style.normal.background = std::make_shared<Texture>(1, 1);
    style.hover.background = std::make_shared<Texture>(1, 1);
    auto backgroundDrawn = [&](const std::vector<GuiEvent>& events) {
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { Gui::Button(ButtonRect, "", style); });
        return Gui::Batch().commands.at(0).texture;
    };
    EXPECT_EQ(backgroundDrawn({}), style.normal.background.get());
    EXPECT_EQ(backgroundDrawn({GuiEvent::PointerMove(Inside)}), style.hover.background.get());
    EXPECT_NE(Gui::HotControl(), 0);
    EXPECT_EQ(backgroundDrawn({GuiEvent::PointerMove(Outside)}), style.normal.background.get());
    // Moving from one control straight onto another shows the hover in that same frame.
    Gui::Feed(GuiEvent::PointerMove(Vec2(10, 10)));
    Gui::RunFrame([&] {
        Gui::Button(Rect(0, 0, 50, 50), "", style);
        Gui::Button(ButtonRect, "", style);
    });
    Gui::Feed(GuiEvent::PointerMove(Inside));
    Gui::RunFrame([&] {
        Gui::Button(Rect(0, 0, 50, 50), "", style);
        Gui::Button(ButtonRect, "", style);
    });
    ASSERT_EQ(Gui::Batch().commands.size(), 2u);
    EXPECT_EQ(Gui::Batch().commands[1].texture, style.hover.background.get());
    EXPECT_EQ(backgroundDrawn({GuiEvent::PointerDown(Inside, 0, true), GuiEvent::PointerUp(Inside, 0, true)}),
              style.normal.background.get());
}

TEST_F(GuiControls, RepeatButtonAndToggle) {
    bool on = false;
    int held = 0;
    auto frame = [&](const std::vector<GuiEvent>& events) {
        for (const GuiEvent& e : events) Gui::Feed(e);
        held = 0;
        Gui::RunFrame([&] {
            // The caller owns the state: each pass hands in the value the last one returned, so a
            // flip in the input pass is already what paint draws.
            on = Gui::Toggle(Rect(0, 0, 50, 50), on, "开", Gui::Skin().toggle);
            // RepeatButton can return true in more than one pass while held, so just the paint
            // pass is counted.
            if (Gui::RepeatButton(ButtonRect, "+", Gui::Skin().button) && Gui::CurrentPass() == GuiPass::Paint) ++held;
        });
    };
    frame({GuiEvent::PointerDown(Vec2(10, 10)), GuiEvent::PointerUp(Vec2(10, 10))});
    EXPECT_TRUE(on);
    frame({GuiEvent::PointerDown(Vec2(10, 10)), GuiEvent::PointerUp(Vec2(10, 10))});
    EXPECT_FALSE(on);
    frame({GuiEvent::PointerDown(Inside)});
    EXPECT_EQ(held, 1);
    frame({});
    EXPECT_EQ(held, 1) << "still held a frame later";
    frame({GuiEvent::PointerUp(Inside)});
    EXPECT_EQ(held, 0);
}

TEST_F(GuiControls, PassesRunLayoutThenEachEventThenPaint) {
    std::vector<GuiPass> passes;
    std::vector<GuiEventType> types;
    auto frame = [&] {
        passes.clear();
        types.clear();
        Gui::RunFrame([&] {
            // Noted before Button runs, since a control that uses the event changes its type to
            // Used.
            passes.push_back(Gui::CurrentPass());
            types.push_back(Gui::CurrentEvent().type);
            Gui::Button(ButtonRect, "开始");
        });
    };
    Gui::Feed(GuiEvent::PointerMove(Outside));
    Gui::Feed(GuiEvent::KeyDown(GuiKey::Escape));
    frame();
    EXPECT_EQ(passes, (std::vector{GuiPass::Layout, GuiPass::Input, GuiPass::Input, GuiPass::Paint}));
    EXPECT_EQ(types, (std::vector{GuiEventType::Layout, GuiEventType::PointerMove, GuiEventType::KeyDown,
                                  GuiEventType::Paint}));
    // A used event may have changed what is drawn, so layout runs again before painting.
    Gui::Feed(GuiEvent::PointerDown(Inside));
    frame();
    EXPECT_EQ(passes, (std::vector{GuiPass::Layout, GuiPass::Input, GuiPass::Layout, GuiPass::Paint}));
}

namespace {

// A button drawn by a component at a GUI depth; all of them lie on the same spot.
class DepthButton : public Component {
public:
    DepthButton(std::string t, int d) : text(std::move(t)), depth(d) {}
    std::string text;
    int depth;
    int clicks = 0;
    bool sawUsedPress = false;

private:
    void OnGui() override {
        // The depth must be set before the button, since it decides this component's turn for
        // events and its place in the paint order.
        Gui::SetDepth(depth);
        // An event taken by another control still reaches the components after it, with its type
        // changed to Used and the original kept in rawType.
        if (Gui::CurrentEvent().type == GuiEventType::Used && Gui::CurrentEvent().rawType == GuiEventType::PointerDown)
            sawUsedPress = true;
        if (Gui::Button(ButtonRect, text)) ++clicks;
    }
};

}  // namespace

TEST_F(GuiControls, LowerDepthIsOnTopTakesTheClickAndPaintsLast) {
    SceneObject& o = World::CreateObject("gui");
    // Listed first, so only its depth can put it on top.
    auto& above = o.AddComponent<DepthButton>("上面", -5);
    auto& below = o.AddComponent<DepthButton>("下面", 5);
    World::RunStarts();
    Gui::Feed(GuiEvent::PointerDown(Inside));
    Gui::Feed(GuiEvent::PointerUp(Inside));
    Gui::RunFrame();
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    EXPECT_TRUE(below.sawUsedPress);
    ASSERT_NE(FindText("上面"), nullptr);
    ASSERT_NE(FindText("下面"), nullptr);
    EXPECT_GT(FindText("上面")->order, FindText("下面")->order);
    EXPECT_EQ(FindText("上面")->depth, -5);
    // GuiTest resets just the GUI, not the world, so the object is removed here, or later frames
    // would still draw it. The references above and below must not be used after this.
    World::Clear();
}

TEST_F(GuiControls, RecordsVisibleTextsInFramebufferPixels) {
    Gui::SetScreen(1600, 1200, 2);
    GuiStyle style = Gui::Skin().label;
    style.fontSize = 20;
    // Without padding the text starts at the corner of its label, so the expected positions follow
    // from the rectangles alone.
    style.padding = {};
    style.wordWrap = false;
    float cjk = Gui::MeasureText("中", style).x;
    Gui::RunFrame([&] {
        Gui::Label(Rect(10, 20, 300, 30), "<b>开始</b><color=red>游戏</color>", style);
        // Wide enough for two characters and one unit of the third, which shows too little to be
        // recorded.
        Gui::BeginGroup(Rect(0, 100, cjk * 2 + 1, 40));
        Gui::Label(Rect(0, 0, 300, 30), "一二三四", style);
        Gui::EndGroup();
        // These switches stay in force until set again, so each is restored before the next case
        // is drawn.
        Gui::color.a = 0;
        Gui::Label(Rect(0, 200, 300, 30), "看不见", style);
        Gui::color.a = 1;
        Gui::Label(Rect(5000, 0, 300, 30), "屏幕外", style);
        Gui::recordTexts = false;
        Gui::Label(Rect(0, 300, 300, 30), "描边", style);
        Gui::recordTexts = true;
        Gui::matrix = Gui::ScaleAbout(2, Vec2(0, 0));
        Gui::Label(Rect(0, 150, 300, 30), "放大", style);
    });
    const GuiTextRecord* start = FindText("开始游戏");
    ASSERT_NE(start, nullptr) << "markup is removed";
    EXPECT_NEAR(start->rect.x, 20, 1);
    EXPECT_NEAR(start->rect.y, 40, 1);
    EXPECT_NEAR(start->rect.width, 4 * cjk * 2, 4);
    EXPECT_NE(FindText("一二"), nullptr) << "clipping keeps the characters that show";
    EXPECT_EQ(FindText("一二三四"), nullptr);
    EXPECT_EQ(FindText("看不见"), nullptr);
    EXPECT_EQ(FindText("屏幕外"), nullptr);
    EXPECT_EQ(FindText("描边"), nullptr);
    const GuiTextRecord* big = FindText("放大");
    ASSERT_NE(big, nullptr);
    // Screen scale 2 times matrix scale 2 gives 4: y is 150 * 4 = 600, and the two characters are
    // 4 times as wide.
    EXPECT_NEAR(big->rect.y, 600, 1);
    EXPECT_NEAR(big->rect.width, 2 * cjk * 4, 8);
}

TEST_F(GuiControls, GlyphsAreRasterisedAtTheirSizeOnScreen) {
    GuiStyle style = Gui::Skin().label;
    style.fontSize = 20;
    auto tallestGlyph = [&](float scale) {
        Gui::RunFrame([&] {
            Gui::matrix = Gui::ScaleAbout(scale, Vec2(0, 0));
            Gui::Label(Rect(0, 0, 200, 40), "国", style);
        });
        float tallest = 0;
        for (const GuiDrawCommand& c : Gui::Batch().commands)
            if (c.text)
                for (std::uint32_t q = c.firstQuad; q < c.firstQuad + c.quadCount; ++q) {
                    // Each quad has four vertices, clockwise from the top left, so corner 0 and
                    // corner 2 span its height.
                    const GuiVertex& a = Gui::Batch().vertices[4 * q];
                    const GuiVertex& b = Gui::Batch().vertices[4 * q + 2];
                    tallest = std::max(tallest, b.position.y - a.position.y);
                }
        return tallest;
    };
    float normal = tallestGlyph(1);
    float doubled = tallestGlyph(2);
    EXPECT_GT(normal, 10);
    EXPECT_NEAR(doubled, 2 * normal, 2) << "a bitmap stretched from the small size would be exactly double";
}

TEST_F(GuiControls, ScrollViewClipsAndScrollsWithTheWheel) {
    GuiStyle style = Gui::Skin().label;
    style.fontSize = 20;
    style.wordWrap = false;
    Vec2 scroll(0);
    auto frame = [&] {
        Gui::RunFrame([&] {
            // The caller keeps the offset. Storing it here lets a wheel event change what the
            // paint pass of the same frame shows.
            scroll = Gui::BeginScrollView(Rect(0, 0, 200, 100), scroll, Rect(0, 0, 180, 400));
            for (int i = 0; i < 8; ++i)
                Gui::Label(Rect(0, static_cast<float>(i) * 50, 180, 30), "行" + std::to_string(i), style);
            Gui::EndScrollView();
        });
    };
    frame();
    EXPECT_NE(FindText("行0"), nullptr);
    EXPECT_NE(FindText("行1"), nullptr);
    EXPECT_EQ(FindText("行2"), nullptr);
    Gui::Feed(GuiEvent::Wheel(Vec2(50, 50), Vec2(0, 3)));
    frame();
    // Three wheel steps move the view by 120, so content from 120 to 220 shows: row 0 ended at 30
    // and row 3 begins at 150.
    EXPECT_EQ(scroll.y, 120);
    EXPECT_EQ(FindText("行0"), nullptr);
    EXPECT_NE(FindText("行3"), nullptr);
    Gui::Feed(GuiEvent::Wheel(Vec2(50, 50), Vec2(0, 100)));
    frame();
    // The content is 400 high and the view 100, so the offset stops at 300.
    EXPECT_EQ(scroll.y, 300) << "no further than the content's end";
}

TEST_F(GuiControls, NineSliceKeepsCornersAndShrinksThemToFit) {
    Texture texture(16, 16);
    auto quads = [&](Rect r) {
        Gui::RunFrame([&] { Gui::DrawNineSlice(r, &texture, RectOffset{4, 4, 4, 4}, Color(1)); });
        // Returned by value, so a later frame cannot change the vertices under test.
        return Gui::Batch().vertices;
    };
    std::vector<GuiVertex> v = quads(Rect(10, 10, 40, 20));
    ASSERT_EQ(v.size(), 9u * 4);
    EXPECT_EQ(v[0].position, Vec2(10, 10));
    EXPECT_EQ(v[2].position, Vec2(14, 14));
    EXPECT_EQ(v[2].uv, Vec2(0.25f, 0.25f));
    EXPECT_EQ(v.back().position, Vec2(46, 30)) << "bottom-left corner of the bottom-right cell";
    // Borders of 4 + 4 do not fit in 6, so each shrinks to 3. Nothing is left between them, and
    // just the four corners are drawn.
    v = quads(Rect(0, 0, 6, 6));
    ASSERT_EQ(v.size(), 4u * 4) << "the middle cells vanish";
    EXPECT_EQ(v[2].position, Vec2(3, 3));
}
