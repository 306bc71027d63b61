/*
 * Places controls automatically by running the same drawing code in several passes. In the layout
 * pass the calls build a tree of nodes, which EndDrawer solves into rectangles; in the later
 * passes the same calls walk that tree in order and take the rectangles back. Nodes are matched by
 * position alone, so the drawing code must make the same layout calls in each pass. The trees are
 * kept per key between passes, while the current layout and its stack of open groups live only
 * from BeginDrawer to EndDrawer.
 */
#include "engine/gui/gui_layout.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_painter.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr float Unbounded = std::numeric_limits<float>::max();
// A flexible space outweighs any stretching control, so controls keep their size beside one.
constexpr float FlexibleWeight = 1000.0f;

// One control, space or group. The sizes are wishes gathered from the children up; rect is the
// answer, handed down from the parent.
struct Node {
    bool group = false;
    bool horizontal = false;
    // An area has its rectangle given, so a stretching child does not make it stretch.
    bool area = false;
    bool flexible = false;
    bool space = false;
    Rect areaRect;
    GuiStyle style;
    GuiContent content;
    bool hasContent = false;

    float minW = 0, prefW = 0, maxW = Unbounded;
    float minH = 0, prefH = 0, maxH = Unbounded;
    // Negative means not fixed, which leaves 0 usable as a real fixed size, as Space needs.
    float fixedW = -1, fixedH = -1;
    bool stretchW = false, stretchH = false;

    Rect rect;
    // Held by pointer so that nodes stay put while the list grows; open cursors point at them.
    std::vector<std::unique_ptr<Node>> children;
};

// An open group and, for the passes after layout, the index of the child to hand out next.
struct Cursor {
    Node* node;
    std::size_t next = 0;
};

// The tree outlives a pass, but the stack is rebuilt in each one, with the root at its bottom.
struct DrawerLayout {
    Node root;
    std::vector<Cursor> stack;
    Rect last;
};

// An unordered_map keeps its elements in place when it grows, so current stays valid as other keys
// are added.
std::unordered_map<const void*, DrawerLayout>& Layouts() {
    static std::unordered_map<const void*, DrawerLayout> layouts;
    return layouts;
}

DrawerLayout* current = nullptr;
// The drawing function being called; its layout is set up by its first layout call, so that the many
// components that draw nothing cost nothing here.
const void* currentKey = nullptr;
bool inDrawer = false;

bool Measuring() {
    return Gui::CurrentPass() == GuiPass::Layout;
}

void ApplyOptions(Node& n, GuiLayoutOptions options) {
    for (const GuiLayoutOption& o : options) {
        switch (o.kind) {
        case GuiLayoutOption::Kind::Width: n.fixedW = o.value; break;
        case GuiLayoutOption::Kind::Height: n.fixedH = o.value; break;
        case GuiLayoutOption::Kind::MinWidth: n.minW = o.value; break;
        case GuiLayoutOption::Kind::MaxWidth: n.maxW = o.value; break;
        case GuiLayoutOption::Kind::MinHeight: n.minH = o.value; break;
        case GuiLayoutOption::Kind::MaxHeight: n.maxH = o.value; break;
        case GuiLayoutOption::Kind::ExpandWidth: n.stretchW = o.value > 0; break;
        case GuiLayoutOption::Kind::ExpandHeight: n.stretchH = o.value > 0; break;
        }
    }
    // A fixed size wins over stretching whatever the order of the options; between two options of
    // the same kind the later one wins.
    if (n.fixedW >= 0) n.stretchW = false;
    if (n.fixedH >= 0) n.stretchH = false;
}

// In the layout pass, adds a node under the open group; in other passes, takes the next one back.
Node* Next(std::unique_ptr<Node> made) {
    if (current == nullptr || current->stack.empty()) return nullptr;
    Cursor& cursor = current->stack.back();
    if (Measuring()) {
        cursor.node->children.push_back(std::move(made));
        return cursor.node->children.back().get();
    }
    // A call the layout pass did not see gets no node, and GetRect then answers with an empty
    // rectangle.
    if (cursor.next >= cursor.node->children.size()) return nullptr;
    return cursor.node->children[cursor.next++].get();
}

void OpenGroup(std::unique_ptr<Node> made) {
    Node* n = Next(std::move(made));
    if (n == nullptr) {
        // Not seen by the layout pass: a throwaway group keeps the calls balanced.
        static Node stray;
        // Emptied so that calls inside the stray group find no children and get nothing either.
        stray.children.clear();
        stray.group = true;
        n = &stray;
    }
    current->stack.push_back(Cursor{n});
}

void CloseGroup() {
    // The root's cursor is never popped, so surplus end calls cannot empty the stack.
    if (current != nullptr && current->stack.size() > 1) current->stack.pop_back();
}

// The lower bound wins if the bounds cross: Clamp(5, 10, 3) is 10. std::clamp would be undefined
// there.
float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// Widths wanted, bottom up.
void MeasureWidth(Node& n) {
    if (n.group) {
        // Sums serve the group's own axis and maxima the other one. Children preferring 50 and 30,
        // each with margins of 4 in total, make 88 in a horizontal group and 54 in a vertical one,
        // before padding.
        float sumMin = 0, sumPref = 0, maxMin = 0, maxPref = 0;
        for (auto& c : n.children) {
            MeasureWidth(*c);
            float margins = c->style.margin.Horizontal();
            sumMin += c->minW + margins;
            sumPref += c->prefW + margins;
            maxMin = std::max(maxMin, c->minW + margins);
            maxPref = std::max(maxPref, c->prefW + margins);
            // A stretching child makes its group stretch too, so the wish travels up until it
            // meets an area.
            if (c->stretchW) n.stretchW = n.stretchW || !n.area;
        }
        float pad = n.style.padding.Horizontal();
        n.minW = std::max(n.minW, (n.horizontal ? sumMin : maxMin) + pad);
        n.prefW = std::max(n.minW, (n.horizontal ? sumPref : maxPref) + pad);
    }
    // A fixed width overrides whatever the content measured.
    if (n.fixedW >= 0) n.minW = n.prefW = n.fixedW;
    n.prefW = Clamp(n.prefW, n.minW, n.maxW);
}

// Shares `space` among items along a group's axis: everyone gets at least their minimum, then up to
// their preference, and what is left goes to those that stretch.
std::vector<float> Share(const std::vector<Node*>& items, float space, bool widths) {
    std::vector<float> out(items.size());
    float sumMin = 0, sumPref = 0, weights = 0;
    for (Node* c : items) {
        sumMin += widths ? c->minW : c->minH;
        sumPref += widths ? c->prefW : c->prefH;
        if (widths ? c->stretchW : c->stretchH) weights += c->flexible ? FlexibleWeight : 1.0f;
    }
    // With minimums 20 and 40, preferences 60 and 40 and a space of 80, the factor is 0.5 and both
    // get 40. Below the summed minimums it is 0 and the items overflow. Equal sums skip the
    // division by zero.
    float toPref = sumPref > sumMin ? Math::Clamp01((space - sumMin) / (sumPref - sumMin)) : 1.0f;
    float extra = std::max(0.0f, space - sumPref);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Node* c = items[i];
        float lo = widths ? c->minW : c->minH;
        float pref = widths ? c->prefW : c->prefH;
        float hi = widths ? c->maxW : c->maxH;
        float v = lo + (pref - lo) * toPref;
        // The surplus is split by weight: of 100.1 units, a control beside one flexible space gets
        // 0.1.
        if (weights > 0 && (widths ? c->stretchW : c->stretchH))
            v += extra * (c->flexible ? FlexibleWeight : 1.0f) / weights;
        // What a maximum cuts off is not given to the others.
        out[i] = std::min(v, hi);
    }
    return out;
}

// Works from the parent down and needs the wishes MeasureWidth left in the whole subtree.
void PlaceWidth(Node& n, float x, float width) {
    n.rect.x = x;
    n.rect.width = width;
    if (!n.group) return;
    const RectOffset& pad = n.style.padding;
    float inner = width - pad.Horizontal();
    if (n.horizontal) {
        std::vector<Node*> items;
        float margins = 0;
        for (auto& c : n.children) {
            items.push_back(c.get());
            margins += c->style.margin.Horizontal();
        }
        // Margins are taken out first, as they neither shrink nor stretch.
        std::vector<float> widths = Share(items, inner - margins, true);
        float at = x + pad.left;
        for (std::size_t i = 0; i < items.size(); ++i) {
            at += items[i]->style.margin.left;
            PlaceWidth(*items[i], at, widths[i]);
            at += widths[i] + items[i]->style.margin.right;
        }
    } else {
        for (auto& c : n.children) {
            float room = inner - c->style.margin.Horizontal();
            // Across the axis each child is on its own. A child that does not stretch, with
            // preference 80 and minimum 30, gets 50 in a room of 50 but 30 in a room of 20,
            // sticking out.
            float w = c->stretchW ? std::min(room, c->maxW) : std::min(c->prefW, std::max(room, c->minW));
            // Padding and margins wider than the group would make the width negative.
            PlaceWidth(*c, x + pad.left + c->style.margin.left, std::max(w, 0.0f));
        }
    }
}

// Heights wanted, bottom up, once widths are known (wrapped text grows with less width).
void MeasureHeight(Node& n) {
    if (n.group) {
        float sumMin = 0, sumPref = 0, maxMin = 0, maxPref = 0;
        for (auto& c : n.children) {
            MeasureHeight(*c);
            float margins = c->style.margin.Vertical();
            sumMin += c->minH + margins;
            sumPref += c->prefH + margins;
            maxMin = std::max(maxMin, c->minH + margins);
            maxPref = std::max(maxPref, c->prefH + margins);
            if (c->stretchH) n.stretchH = n.stretchH || !n.area;
        }
        float pad = n.style.padding.Vertical();
        n.minH = std::max(n.minH, (n.horizontal ? maxMin : sumMin) + pad);
        n.prefH = std::max(n.minH, (n.horizontal ? maxPref : sumPref) + pad);
    } else if (n.hasContent && n.fixedH < 0) {
        // Reads the width set by PlaceWidth, so heights cannot be measured before widths are
        // placed.
        float h = n.style.wordWrap ? n.style.CalcHeight(n.content, n.rect.width) : n.prefH;
        n.prefH = std::max(n.minH, h);
        // The minimum rises as well, so that a crowded group does not squeeze wrapped lines.
        n.minH = std::max(n.minH, h);
    }
    if (n.fixedH >= 0) n.minH = n.prefH = n.fixedH;
    n.prefH = Clamp(n.prefH, n.minH, n.maxH);
}

// The mirror of PlaceWidth: here vertical groups share the space and horizontal ones treat each
// child alone.
void PlaceHeight(Node& n, float y, float height) {
    n.rect.y = y;
    n.rect.height = height;
    if (!n.group) return;
    const RectOffset& pad = n.style.padding;
    float inner = height - pad.Vertical();
    if (!n.horizontal) {
        std::vector<Node*> items;
        float margins = 0;
        for (auto& c : n.children) {
            items.push_back(c.get());
            margins += c->style.margin.Vertical();
        }
        std::vector<float> heights = Share(items, inner - margins, false);
        float at = y + pad.top;
        for (std::size_t i = 0; i < items.size(); ++i) {
            at += items[i]->style.margin.top;
            PlaceHeight(*items[i], at, heights[i]);
            at += heights[i] + items[i]->style.margin.bottom;
        }
    } else {
        for (auto& c : n.children) {
            float room = inner - c->style.margin.Vertical();
            float h = c->stretchH ? std::min(room, c->maxH) : std::min(c->prefH, std::max(room, c->minH));
            PlaceHeight(*c, y + pad.top + c->style.margin.top, std::max(h, 0.0f));
        }
    }
}

// The order is fixed: widths are measured and placed first because wrapped text needs its final
// width to know its height.
void Solve(Node& root) {
    for (auto& top : root.children) {
        Node& n = *top;
        // An area fills its rectangle; anything else under the root gets the screen as a limit and
        // at most its preferred size.
        Rect bounds = n.area ? n.areaRect : root.areaRect;
        MeasureWidth(n);
        PlaceWidth(n, bounds.x, n.area ? bounds.width : std::min(n.prefW, bounds.width));
        MeasureHeight(n);
        PlaceHeight(n, bounds.y, n.area ? bounds.height : std::min(n.prefH, bounds.height));
    }
}

std::unique_ptr<Node> MakeGroup(bool horizontal, const GuiStyle& style, GuiLayoutOptions options) {
    auto n = std::make_unique<Node>();
    n->group = true;
    n->horizontal = horizontal;
    n->style = style;
    ApplyOptions(*n, options);
    return n;
}

}  // namespace

namespace {

// Sets up the current drawing function's layout on its first layout call of a pass; false outside one.
bool Started() {
    if (current != nullptr) return true;
    if (!inDrawer) return false;
    auto& layouts = Layouts();
    auto it = layouts.find(currentKey);
    if (it == layouts.end()) {
        // Only the layout pass may start a layout; a later pass of a frame it did not measure gets nothing.
        if (!Measuring()) return false;
        it = layouts.emplace(currentKey, DrawerLayout{}).first;
    }
    current = &it->second;
    // Starting again from fresh cursors makes each pass match its calls from the first child on.
    current->stack.clear();
    const Rect screen(0, 0, Gui::ScreenWidth(), Gui::ScreenHeight());
    if (Measuring()) {
        current->root = Node{};
        current->root.group = true;
        current->root.areaRect = screen;
    }
    current->stack.push_back(Cursor{&current->root});
    // Controls placed outside any area stack down the screen as one vertical group that covers it.
    auto screenGroup = MakeGroup(false, GuiStyle::None(), {});
    screenGroup->area = true;
    screenGroup->areaRect = screen;
    // This is the root's first child in every pass, so areas are matched from the second one on.
    OpenGroup(std::move(screenGroup));
    return true;
}

}  // namespace

// Only notes the key; the tree is looked up or made by Started.
void GuiLayout::BeginDrawer(const void* key) {
    currentKey = key;
    inDrawer = true;
    current = nullptr;
    // A drawing function that made no layout calls in this layout pass has no layout this frame.
    if (Measuring()) Layouts().erase(key);
}

void GuiLayout::EndDrawer() {
    // Solved only now, because sizes depend on all the children, including the last one added.
    if (current != nullptr && Measuring()) Solve(current->root);
    if (current != nullptr) current->stack.clear();
    current = nullptr;
    inDrawer = false;
}

// Clears current along with the map, since it points into it.
void GuiLayout::Forget() {
    Layouts().clear();
    current = nullptr;
    inDrawer = false;
}

void GuiLayout::BeginArea(const Rect& r, const GuiStyle& style) {
    if (!Started()) return;
    // Areas hang off the root, whatever group is open, so that they keep the rectangle they were given.
    std::vector<Cursor> saved = current->stack;
    // With only the root's cursor left, OpenGroup adds the area to the root, or takes it back from
    // there. The saved groups then return beneath it, so closing the area resumes the group that
    // was open.
    current->stack.resize(1);
    auto n = MakeGroup(false, style, {});
    n->area = true;
    n->areaRect = r;
    OpenGroup(std::move(n));
    Cursor area = current->stack.back();
    saved.front() = current->stack.front();  // The root has moved on past this area.
    current->stack = saved;
    current->stack.push_back(area);
    // The area follows the rectangle given now, while its children keep their places from the
    // layout pass. The check leaves out a stray group, which is no area.
    if (!Measuring() && area.node->area) area.node->rect = r;
    // None is recognised by its address, so a copy of it would be drawn as a box.
    if (Gui::CurrentPass() == GuiPass::Paint && &style != &GuiStyle::None()) Gui::Box(r, GuiContent(), style);
}

void GuiLayout::EndArea() {
    CloseGroup();
}

void GuiLayout::BeginHorizontal(const GuiStyle& style, GuiLayoutOptions options) {
    if (!Started()) return;
    OpenGroup(MakeGroup(true, style, options));
    // The background uses the rectangle solved in the layout pass, and is drawn before the
    // children so that they lie on top.
    if (Gui::CurrentPass() == GuiPass::Paint && &style != &GuiStyle::None())
        Gui::Box(current->stack.back().node->rect, GuiContent(), style);
}

void GuiLayout::EndHorizontal() {
    CloseGroup();
}

void GuiLayout::BeginVertical(const GuiStyle& style, GuiLayoutOptions options) {
    if (!Started()) return;
    OpenGroup(MakeGroup(false, style, options));
    if (Gui::CurrentPass() == GuiPass::Paint && &style != &GuiStyle::None())
        Gui::Box(current->stack.back().node->rect, GuiContent(), style);
}

void GuiLayout::EndVertical() {
    CloseGroup();
}

void GuiLayout::Space(float units) {
    if (!Started()) return;
    auto n = std::make_unique<Node>();
    n->space = true;
    // The direction comes from the group that is open, so the same call makes a gap across a row
    // or down a column.
    bool horizontal = current->stack.back().node->horizontal;
    // Fixed at 0 on the other axis, so a space does not thicken its group.
    n->fixedW = horizontal ? units : 0;
    n->fixedH = horizontal ? 0 : units;
    // The result is not needed, but later passes must still step past this node to stay matched.
    Next(std::move(n));
}

// Its minimum and preference are 0, so it takes up only what the others leave over.
void GuiLayout::FlexibleSpace() {
    if (!Started()) return;
    auto n = std::make_unique<Node>();
    n->flexible = true;
    bool horizontal = current->stack.back().node->horizontal;
    n->stretchW = horizontal;
    n->stretchH = !horizontal;
    Next(std::move(n));
}

Rect GuiLayout::GetRect(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
    if (!Started()) return {};
    std::unique_ptr<Node> made;
    // Measuring text is left to the layout pass; the others only need the stored rectangle.
    if (Measuring()) {
        made = std::make_unique<Node>();
        made->style = style;
        made->content = content;
        made->hasContent = true;
        Vec2 size = style.CalcSize(content);
        made->prefW = size.x;
        made->prefH = size.y;
        // Wrapped text can give up width and grow taller instead.
        made->minW = style.wordWrap ? std::min(size.x, style.padding.Horizontal() + style.EffectiveFontSize()) : size.x;
        made->minH = size.y;
        made->stretchW = style.stretchWidth;
        made->stretchH = style.stretchHeight;
        // The style's fixed sizes go in before the options, so an option can replace them.
        if (style.fixedWidth > 0) made->fixedW = style.fixedWidth;
        if (style.fixedHeight > 0) made->fixedH = style.fixedHeight;
        ApplyOptions(*made, options);
    }
    Node* n = Next(std::move(made));
    // Nothing is solved yet in the layout pass, so callers get an empty rectangle there and must
    // not rely on it.
    current->last = n != nullptr && !Measuring() ? n->rect : Rect();
    return current->last;
}

// For space without content: the size is both minimum and preference. Of the style only the
// margins count here; its own fixed sizes and stretching are not read.
Rect GuiLayout::GetRect(float width, float height, const GuiStyle& style, GuiLayoutOptions options) {
    if (!Started()) return {};
    std::unique_ptr<Node> made;
    if (Measuring()) {
        made = std::make_unique<Node>();
        made->style = style;
        made->prefW = made->minW = width;
        made->prefH = made->minH = height;
        ApplyOptions(*made, options);
    }
    Node* n = Next(std::move(made));
    current->last = n != nullptr && !Measuring() ? n->rect : Rect();
    return current->last;
}

// Set by GetRect alone; groups and spaces leave it unchanged.
Rect GuiLayout::LastRect() {
    return current != nullptr ? current->last : Rect();
}

void GuiLayout::Label(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
    Gui::Label(GetRect(content, style, options), content, style);
}

void GuiLayout::Box(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
    Gui::Box(GetRect(content, style, options), content, style);
}

bool GuiLayout::Button(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
    // The control is called in the layout pass too, with an empty rectangle, so it takes its
    // control id in each pass.
    return Gui::Button(GetRect(content, style, options), content, style);
}

bool GuiLayout::Toggle(bool value, const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
    return Gui::Toggle(GetRect(content, style, options), value, content, style);
}

std::string GuiLayout::TextField(const std::string& text, int maxLength, const GuiStyle& style,
                                 GuiLayoutOptions options) {
    // The field is sized by the text passed in, so without a fixed width or wrapping it grows with
    // what is typed.
    return Gui::TextField(GetRect(text, style, options), text, maxLength, style);
}
