/*
 * Runs a GUI frame by calling the same drawing functions again and again: a layout pass, an input
 * pass for each queued event, a second layout pass if an event was used, then a paint pass. The
 * passes share one GuiContext, where Feed queues events and ApplyPointer keeps the pointer.
 * Points, clips and mouse positions go through one transform made of the group offset, Gui::matrix
 * and the pixel scale. The hot control and caret found while painting are published at the end,
 * for the next frame's input. SetScreen belongs before Feed, which divides by the scale of that
 * moment.
 */
#include "engine/gui/gui.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/utf8_text.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Mixes the drawing code's identity with the control's place in it into an id that is never 0.
int MixId(const void* key, int counter) {
    // The shifts and multiplications spread key and counter over all bits, so neighbouring
    // counters give unrelated ids. The same pair always gives the same id, which lets a control be
    // recognised in the next pass.
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) ^
             (static_cast<std::uint64_t>(counter) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    // Keeps 31 bits, so an id is never negative; a result of 0 becomes 1 because 0 stands for no
    // control.
    auto id = static_cast<int>(x & 0x7FFFFFFF);
    return id == 0 ? 1 : id;
}

// The key the single drawing function of RunFrame(onGui) is known by.
const int SingleDrawerKey = 0;

// Leaves exactly one group, without offset or clip, so groups.back() is valid everywhere and a
// group that one drawer left open cannot shift the next. Restarting controlCounter makes a
// drawer's ids repeat from pass to pass.
void ResetDrawingState() {
    Gui::matrix = Mat4(1);
    Gui::color = Color(1);
    Gui::backgroundColor = Color(1);
    Gui::contentColor = Color(1);
    Gui::enabled = true;
    Gui::recordTexts = true;
    GuiContext& g = GuiContext::Get();
    g.groups.assign(1, GuiContext::Group{});
    g.scrolls.clear();
    g.controlCounter = 0;
    g.nextName.clear();
}

// Brings the pointer state up to date with an event before the controls see it.
void ApplyPointer(GuiEvent& e) {
    GuiContext& g = GuiContext::Get();
    if (!e.IsPointer()) return;
    // Tested before this event changes pointerHeld: down, move, up, move arrives as down, drag,
    // up, move.
    if (e.rawType == GuiEventType::PointerMove && g.pointerHeld) e.type = e.rawType = GuiEventType::PointerDrag;
    // The delta needs the previous position, so it is taken before g.pointer is overwritten.
    if (e.rawType == GuiEventType::PointerDrag || e.rawType == GuiEventType::PointerMove)
        e.delta = e.position - g.pointer;
    g.pointer = e.position;
    g.pointerKnown = true;
    g.pointerTouch = e.touch;
    if (e.rawType == GuiEventType::PointerDown) g.pointerHeld = true;
    if (e.rawType == GuiEventType::PointerUp) g.pointerHeld = false;
}

}  // namespace

GuiContext& GuiContext::Get() {
    static GuiContext context;
    return context;
}

// Read from right to left, a point gets the group offset, then Gui::matrix, then the pixel scale.
// With 2 pixels a unit, an identity matrix and an offset of 10, x = 5 lands on pixel 30. Anything
// new that affects the product must also join the comparison, or a stale matrix is returned.
Mat4 GuiContext::Transform() const {
    const Vec2 offset = groups.back().offset;
    if (!transformKnown || transformPixelsPerUnit != pixelsPerUnit || transformOffset != offset ||
        transformMatrix != Gui::matrix) {
        transformPixelsPerUnit = pixelsPerUnit;
        transformOffset = offset;
        transformMatrix = Gui::matrix;
        transform = glm::scale(Mat4(1), Vec3(pixelsPerUnit, pixelsPerUnit, 1)) * Gui::matrix *
                    glm::translate(Mat4(1), Vec3(offset, 0));
        transformKnown = true;
    }
    return transform;
}

// The length of the transformed x axis, so a rotation does not change it: 2 pixels a unit under a
// matrix scaling by 1.5 gives 3. A different scale along y is not seen.
float GuiContext::UnitScale() const {
    Mat4 m = Transform();
    return std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
}

// Takes the box around all four corners, because a rotation can make any of them the outermost. A
// square of side 10 turned by 45 degrees gets a box about 14.1 wide.
Rect GuiContext::PixelBounds(const Rect& r) const {
    Mat4 m = Transform();
    Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}};
    Vec2 lo(1e30f);
    Vec2 hi(-1e30f);
    for (Vec2 c : corners) {
        Vec4 p = m * Vec4(c, 0, 1);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// The rectangle is measured before the push, while Transform still uses the enclosing group's
// offset. Offsets add up in local units, but clips are intersected in pixels, so a nested group
// can only narrow the visible area.
void GuiContext::PushClip(const Rect& local, Vec2 newOffset) {
    Rect pixels = PixelBounds(local);
    Group group;
    group.offset = groups.back().offset + newOffset;
    group.clip = Clip() ? Clip()->Intersect(pixels) : pixels;
    groups.push_back(group);
}

bool Gui::LoadFonts(std::u32string_view sample, std::string& error) {
    GuiContext& g = GuiContext::Get();
    g.fontsLoaded = g.fonts.Load(sample, error);
    // Texts laid out with the earlier fonts are dropped, also when loading fails.
    g.laidTexts.Clear();
    return g.fontsLoaded;
}

bool Gui::FontsLoaded() {
    return GuiContext::Get().fontsLoaded;
}

// The lower limits keep the divisions by pixelsPerUnit valid and the framebuffer at least one
// pixel each way, as when a window reports size 0.
void Gui::SetScreen(int width, int height, float ppu) {
    GuiContext& g = GuiContext::Get();
    g.framebufferWidth = std::max(width, 1);
    g.framebufferHeight = std::max(height, 1);
    g.pixelsPerUnit = ppu > 0 ? ppu : 1;
}

float Gui::ScreenWidth() {
    const GuiContext& g = GuiContext::Get();
    return static_cast<float>(g.framebufferWidth) / g.pixelsPerUnit;
}

float Gui::ScreenHeight() {
    const GuiContext& g = GuiContext::Get();
    return static_cast<float>(g.framebufferHeight) / g.pixelsPerUnit;
}

float Gui::PixelsPerUnit() {
    return GuiContext::Get().pixelsPerUnit;
}

void Gui::Feed(GuiEvent e) {
    GuiContext& g = GuiContext::Get();
    // Passes change type when a control takes the event, while rawType keeps what was fed, so both
    // start out equal.
    e.type = e.rawType;
    e.position /= g.pixelsPerUnit;
    g.queue.push_back(std::move(e));
}

const GuiBatch& Gui::Batch() {
    return GuiContext::Get().batch;
}

const std::vector<GuiTextRecord>& Gui::Texts() {
    return GuiContext::Get().texts;
}

bool Gui::WantsTextInput() {
    return GuiContext::Get().wantsText;
}

Rect Gui::TextInputRect() {
    const GuiContext& g = GuiContext::Get();
    return g.wantsText ? g.caretPixels : Rect();
}

// Fonts, the glyph atlas and the screen size survive; the skin goes back to the default.
void Gui::Reset() {
    GuiContext& g = GuiContext::Get();
    g.queue.clear();
    g.batch.Clear();
    g.texts.clear();
    g.depths.clear();
    g.activeControl = g.hotControl = g.hotNext = g.keyboardControl = 0;
    g.editorId = 0;
    g.pointerKnown = g.pointerHeld = g.pointerTouch = false;
    g.wantsText = g.wantsTextNext = false;
    g.focusRequest.clear();
    g.names.clear();
    g.skin = GuiSkin::MakeDefault();
    g.skinMade = true;
    GuiLayout::Forget();
    ResetDrawingState();
}

void Gui::RunFrame() {
    std::vector<Component*> components;
    World::CollectGuiDrawers(components);
    GuiContext& g = GuiContext::Get();
    std::vector<std::function<void()>> drawers;
    std::vector<const void*> keys;
    std::vector<int> depths;
    std::unordered_map<const void*, int> kept;
    for (Component* c : components) {
        drawers.emplace_back([c] { World::CallGui(*c); });
        keys.push_back(c);
        auto it = g.depths.find(c);
        int depth = it != g.depths.end() ? it->second : 0;
        depths.push_back(depth);
        // Only components that once called SetDepth have an entry; the others stay at 0 without
        // one.
        if (it != g.depths.end()) kept.emplace(c, depth);
    }
    // Depths of components that are gone must not pass to a new one at the same address.
    g.depths.swap(kept);
    RunPasses(drawers, keys, depths);
}

// A depth set in an earlier call is found again under the fixed key. The component version drops
// it, since it keeps only entries of listed components.
void Gui::RunFrame(const std::function<void()>& onGui) {
    GuiContext& g = GuiContext::Get();
    auto it = g.depths.find(&SingleDrawerKey);
    RunPasses({onGui}, {&SingleDrawerKey}, {it != g.depths.end() ? it->second : 0});
}

// The three lists run in parallel: entry i of each belongs to the same drawer.
void Gui::RunPasses(const std::vector<std::function<void()>>& drawers, const std::vector<const void*>& keys,
                    const std::vector<int>& depths) {
    GuiContext& g = GuiContext::Get();
    if (!g.skinMade) {
        g.skin = GuiSkin::MakeDefault();
        g.skinMade = true;
    }
    g.batch.Clear();
    g.texts.clear();
    g.paintOrder = 0;
    g.glyphs.BeginFrame();
    g.laidTexts.BeginFrame();
    g.names.clear();

    // Paint order: the highest depth first, so the lowest ends on top; among equals, listing order.
    std::vector<int> depthOf = depths;
    std::vector<std::size_t> order(drawers.size());
    // The order is refilled from 0 before each sort, so ties fall back to listing order and not to
    // the previous result. Depths 0, 5, 0 give the order 1, 0, 2: drawer 2 paints last and, read
    // backwards, sees input first.
    auto sortByDepth = [&] {
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return depthOf[a] > depthOf[b]; });
    };
    sortByDepth();

    auto call = [&](std::size_t i) {
        // The reset comes before BeginDrawer and the drawer itself, so nothing set by the previous
        // drawer leaks into this one.
        ResetDrawingState();
        g.currentKey = keys[i];
        g.currentDepth = depthOf[i];
        GuiLayout::BeginDrawer(keys[i]);
        drawers[i]();
        GuiLayout::EndDrawer();
    };
    auto runPass = [&](GuiPass pass, bool topFirst) {
        g.pass = pass;
        if (topFirst)
            for (auto it = order.rbegin(); it != order.rend(); ++it) call(*it);
        else
            for (std::size_t i : order) call(i);
    };

    g.event = GuiEvent{};
    g.event.type = g.event.rawType = GuiEventType::Layout;
    runPass(GuiPass::Layout, false);
    // A depth set in the layout pass orders the rest of this very frame.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (auto it = g.depths.find(keys[i]); it != g.depths.end()) depthOf[i] = it->second;
    sortByDepth();

    std::vector<GuiEvent> events;
    // Taking the queue out first means an event fed from inside a drawer waits for the next frame
    // and cannot disturb this loop.
    events.swap(g.queue);
    bool anyUsed = false;
    for (GuiEvent& e : events) {
        ApplyPointer(e);
        // Controls mark this copy as Used, so e still tells below what kind of event it was. Later
        // drawers of the pass are still called and find the event already used.
        g.event = e;
        runPass(GuiPass::Input, true);
        anyUsed = anyUsed || g.event.type == GuiEventType::Used;
        // A touch that lifts leaves no pointer behind to hover over anything.
        if (e.rawType == GuiEventType::PointerUp && e.touch) g.pointerKnown = false;
    }
    // An event that a control took may have changed what is drawn, so the layout is measured again.
    if (anyUsed) {
        g.event = GuiEvent{};
        g.event.type = g.event.rawType = GuiEventType::Layout;
        runPass(GuiPass::Layout, false);
    }

    g.event = GuiEvent{};
    g.event.type = g.event.rawType = GuiEventType::Paint;
    // Cleared so that a control no longer under the pointer, or no longer drawn, does not stay
    // hot. Until the pass ends, hotControl still holds the last paint's answer.
    g.hotNext = 0;
    g.wantsTextNext = false;
    runPass(GuiPass::Paint, false);
    g.hotControl = g.hotNext;
    g.hotPixels = g.hotPixelsNext;
    g.wantsText = g.wantsTextNext;
    g.caretPixels = g.caretPixelsNext;
    // No text field asked for input in this paint, so the editor belongs to no control any more.
    if (!g.wantsText) g.editorId = 0;
    if (g.fontsLoaded) g.glyphs.Flush();
    g.pass = GuiPass::None;
    ResetDrawingState();
}

GuiPass Gui::CurrentPass() {
    return GuiContext::Get().pass;
}

GuiEvent& Gui::CurrentEvent() {
    return GuiContext::Get().event;
}

// The pointer is stored before any matrix, so it goes to pixels first and then back through the
// whole transform. With 2 pixels a unit and a matrix scaling by 2, a pointer at 10 is pixel 20 and
// reads as 5.
Vec2 Gui::MousePosition() {
    const GuiContext& g = GuiContext::Get();
    return FromPixels(g.pointer * g.pixelsPerUnit);
}

Vec2 Gui::MouseDelta() {
    const GuiContext& g = GuiContext::Get();
    Mat4 inverse = glm::inverse(g.Transform());
    // The last component is 0, so offsets and translations drop out and only scale and rotation
    // act on a movement.
    return Vec2(inverse * Vec4(g.event.delta * g.pixelsPerUnit, 0, 0));
}

bool Gui::PointerHeld() {
    return GuiContext::Get().pointerHeld;
}

bool Gui::PointerIsTouch() {
    return GuiContext::Get().pointerTouch;
}

// The depth is kept across frames under the drawer's key. RunPasses reads it after the first
// layout pass, so one set in an input or paint pass counts from the next frame.
void Gui::SetDepth(int depth) {
    GuiContext& g = GuiContext::Get();
    if (g.currentKey != nullptr) g.depths[g.currentKey] = depth;
}

GuiSkin& Gui::Skin() {
    GuiContext& g = GuiContext::Get();
    if (!g.skinMade) {
        g.skin = GuiSkin::MakeDefault();
        g.skinMade = true;
    }
    return g.skin;
}

Mat4 Gui::ScaleAbout(float scale, Vec2 pivot) {
    // The matrix applies before the groups' offset is added, so the pivot is moved out of the group.
    pivot += GuiContext::Get().groups.back().offset;
    // Moves the pivot to the origin, scales and moves it back, so the pivot stays put. In a group
    // offset by 10, a local pivot of 5 becomes 15, the value Gui::matrix receives for that point.
    Mat4 m = glm::translate(Mat4(1), Vec3(pivot, 0));
    m = glm::scale(m, Vec3(scale, scale, 1));
    return glm::translate(m, Vec3(-pivot, 0));
}

Mat4 Gui::RotateAbout(float degrees, Vec2 pivot) {
    pivot += GuiContext::Get().groups.back().offset;
    Mat4 m = glm::translate(Mat4(1), Vec3(pivot, 0));
    // As y points down, positive degrees turn clockwise on screen.
    m = glm::rotate(m, degrees * Math::Deg2Rad, Vec3(0, 0, 1));
    return glm::translate(m, Vec3(-pivot, 0));
}

Vec2 Gui::ToPixels(Vec2 local) {
    return Vec2(GuiContext::Get().Transform() * Vec4(local, 0, 1));
}

Vec2 Gui::FromPixels(Vec2 pixels) {
    return Vec2(glm::inverse(GuiContext::Get().Transform()) * Vec4(pixels, 0, 1));
}

// Ids follow the order of calls within a drawer. Skipping a control in one pass shifts the ids of
// all later ones, so a press or the keyboard would pass to a neighbour.
int Gui::GetControlId() {
    GuiContext& g = GuiContext::Get();
    int id = MixId(g.currentKey, ++g.controlCounter);
    if (!g.nextName.empty()) {
        // A name that FocusControl could not find earlier takes the keyboard here, once. The
        // request outlives the frame until such a control is drawn.
        if (g.focusRequest == g.nextName) {
            g.keyboardControl = id;
            g.focusRequest.clear();
        }
        g.names[id] = std::move(g.nextName);
        g.nextName.clear();
    }
    return id;
}

int Gui::ActiveControl() {
    return GuiContext::Get().activeControl;
}

void Gui::SetActiveControl(int id) {
    GuiContext::Get().activeControl = id;
}

int Gui::HotControl() {
    return GuiContext::Get().hotControl;
}

int Gui::KeyboardControl() {
    return GuiContext::Get().keyboardControl;
}

void Gui::SetKeyboardControl(int id) {
    GuiContext& g = GuiContext::Get();
    g.keyboardControl = id;
    // Drops a waiting FocusControl, which would otherwise take the keyboard back when its control
    // is drawn.
    g.focusRequest.clear();
}

void Gui::SetNextControlName(std::string name) {
    GuiContext::Get().nextName = std::move(name);
}

void Gui::FocusControl(std::string_view name) {
    GuiContext& g = GuiContext::Get();
    // The names are those registered since the frame began; between frames they are still the last
    // frame's.
    for (const auto& [id, known] : g.names)
        if (known == name) {
            g.keyboardControl = id;
            return;
        }
    // Not drawn yet this frame: it takes the keyboard when it is.
    g.focusRequest = std::string(name);
}

std::string Gui::FocusedControlName() {
    const GuiContext& g = GuiContext::Get();
    auto it = g.names.find(g.keyboardControl);
    return it != g.names.end() ? it->second : std::string();
}

void Gui::BeginGroup(const Rect& r) {
    GuiContext::Get().PushClip(r, r.Position());
}

void Gui::EndGroup() {
    GuiContext& g = GuiContext::Get();
    // The base group stays even after one EndGroup too many, because Transform and Clip read
    // groups.back() without a check.
    if (g.groups.size() > 1) g.groups.pop_back();
}

Vec2 Gui::MeasureText(std::string_view text, const GuiStyle& style) {
    return style.CalcSize(GuiContent(std::string(text)));
}

float Gui::TextHeight(std::string_view text, const GuiStyle& style, float width) {
    return style.CalcHeight(GuiContent(std::string(text)), width);
}
