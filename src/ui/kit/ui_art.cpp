/*
 * Paints the kit's textures from shapes and fixed colours and puts them among the resources under
 * "UI/" paths. A table of names and maker functions, with the icons appended at its end, drives
 * everything: a worker may run the makers ahead and leave the results in a future, and
 * registration takes them from there or runs the makers itself. The two sides match textures to
 * names by table position alone. The future and the started flag have no lock, so starting and
 * registering belong on the same thread. Painters layer back to front, since a later fill covers
 * an earlier one.
 */
#include "ui/kit/ui_art.h"

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "ui/kit/ui_canvas.h"

#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <system_error>
#include <utility>

namespace {

using Sdf = UiCanvas::Sdf;

// Every icon is painted at this size; it stays sharp for an icon of 64 GUI units at UI scale 2.
constexpr int IconSize = 128;
// In pixels of the icon canvas. The outline grows outward from the shape, so a shape needs this
// much room to the edge: the coin's radius of 46 becomes 51 of the 64 available.
constexpr float IconOutline = 5;

Color C(int rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

// The shared ink of the icons' outlines: a warm dark brown that reads on paper by day and night.
const Color IconInk = C(0x4A3626);

// Filled by position in Sheet and in the two button makers, so moving or inserting a field
// silently changes what their numbers mean.
struct PaperLook {
    Color top;
    Color bottom;
    Color rim;
    Color lip;      // A darker band along the bottom edge, for buttons that stand up from the page.
    float lipSize;  // In pixels; 0 for flat paper.
    // Also the blur width of the shadow, so a larger inset gives a wider and softer shadow.
    float inset;    // From the texture's edge to the paper's edge, room for the soft shadow.
    // Corners stay round only while this is no more than half the body's shorter side: the
    // buttons' 34 fits their body's half height of 41.5 or less.
    float radius;
    float grain;
    bool innerLine;  // A thin second line inside the rim, as cards have.
};

// A rounded sheet with a soft shadow, a gradient, a pencil rim and a faint grain. The corner radius plus
// the inset stay inside the part's corner cells, so the corners survive the nine-slice stretch.
std::shared_ptr<Texture> PaintPaper(const std::string& name, int w, int h, const PaperLook& look) {
    // The order of fills matters here: shadow, lip, body, grain, then the light and the lines,
    // which stay even because the grain has already been applied.
    UiCanvas c(w, h);
    const Vec2 centre(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    const Vec2 half = centre - Vec2(look.inset);
    // The shadow is moved down by 0.45 of the inset and fades out half an inset beyond its edge,
    // so it ends 0.95 of the inset below the paper and is not cut off by the texture. With an
    // inset of 6 that is 5.7 pixels.
    c.Fill(UiCanvas::Box(centre + Vec2(0, look.inset * 0.45f), half, look.radius), C(0x3C2814, 0.22f), look.inset);
    if (look.lipSize > 0) c.Fill(UiCanvas::Box(centre, half, look.radius), look.lip);
    // Raising the centre and shrinking the half height by the same amount keeps the top edge in
    // place and lifts only the bottom. A button 96 high with inset 4 and lip 5 has its body end at
    // row 87, and the lip shows from there to row 92.
    const Sdf body = UiCanvas::Box(centre - Vec2(0, look.lipSize / 2), half - Vec2(0, look.lipSize / 2), look.radius);
    c.Fill(body, UiCanvas::Vertical(look.top, look.bottom, look.inset, static_cast<float>(h) - look.inset));
    // The seed follows the width, so sheets of different widths get different patches of the
    // noise.
    c.Grain(look.grain, 0.09f, static_cast<float>(w) * 0.37f);
    // A light crescent just under the top edge, where a sheet catches the light.
    c.Fill([=](Vec2 p) { return std::max(body(p), -body(p - Vec2(0, 2.5f))); }, C(0xFFFFFF, 0.5f));
    const Sdf rim = [=](Vec2 p) { return std::fabs(body(p) + 0.9f) - 0.9f; };
    c.Fill(rim, look.rim);
    if (look.innerLine) {
        // Shrinking the box and its radius by the same amount keeps both corner arcs around one
        // centre, so the gap between the lines is even. For the card's radius of 52 the line lies
        // 23.4 pixels in, with a radius of 28.6.
        const float in = look.radius * 0.45f;
        const Sdf inner = UiCanvas::Box(centre, half - Vec2(in), look.radius - in);
        c.Fill([=](Vec2 p) { return std::fabs(inner(p)) - 0.6f; }, Color(look.rim.r, look.rim.g, look.rim.b, 0.45f));
    }
    // The same "UI/" name that Register builds for the path, provided the name passed in equals
    // the maker's key.
    return c.ToTexture("UI/" + name);
}

// A light sheet that every panel style shares in spirit.
PaperLook Sheet(float inset, float radius) {
    return {C(0xFCF8EE), C(0xF3E9D3), C(0xB9A27C, 0.85f), Color(0), 0, inset, radius, 0.012f, false};
}

// Track and fill share one canvas size and one body shape, so a fill drawn over its track has the
// same rounded outline.
std::shared_ptr<Texture> PaintBar(const std::string& name, bool fill) {
    constexpr int W = 64;
    constexpr int H = 32;
    UiCanvas c(W, H);
    const Vec2 centre(W / 2.0f, H / 2.0f);
    const Sdf body = UiCanvas::Box(centre, Vec2(W / 2.0f - 1, H / 2.0f - 1), H / 2.0f - 3.5f);
    if (fill) {
        // Multiplied by the bar's colour: white on top for a gloss, a little darker toward the bottom.
        c.Fill(body, UiCanvas::Vertical(C(0xFFFFFF), C(0xC8C8C8), 1, H - 1));
        // A soft streak between rows 7 and 13, above the middle of the bar, kept away from the
        // ends so that it reads as gloss.
        c.Fill(UiCanvas::Box(centre - Vec2(0, 6), Vec2(W / 2.0f - 7, 3), 3), C(0xFFFFFF, 0.45f), 2);
        c.Fill([=](Vec2 p) { return std::fabs(body(p) + 0.7f) - 0.7f; }, C(0x000000, 0.18f));
    } else {
        // Dark above and light below, the reverse of the fill's gradient, so the track looks
        // hollow and the fill raised.
        c.Fill(body, UiCanvas::Vertical(C(0xCDBFA4), C(0xE6DAC2), 1, H - 1));
        // A shadow under the top edge makes the track sit into the paper.
        c.Fill(UiCanvas::Intersect(body, [=](Vec2 p) { return p.y - 9; }), C(0x5A4630, 0.18f), 4);
        c.Fill([=](Vec2 p) { return std::fabs(body(p) + 0.7f) - 0.7f; }, C(0x9C8766, 0.8f));
    }
    return c.ToTexture("UI/" + name);
}

// Angles run clockwise from the right with y pointing down, so the highlight from 200 to 300
// degrees passes over the upper left and just beyond the top.
std::shared_ptr<Texture> PaintDisc() {
    constexpr int S = 128;
    UiCanvas c(S, S);
    const Vec2 m(S / 2.0f);
    c.Fill(UiCanvas::Circle(m + Vec2(0, 2), S / 2.0f - 3), C(0x3C2814, 0.25f), 4);
    c.Fill(UiCanvas::Circle(m, S / 2.0f - 4), UiCanvas::Vertical(C(0xFEFAF1), C(0xF0E4CB), 4, S - 4));
    c.Grain(0.02f, 0.1f, 3);
    c.Fill(UiCanvas::Ring(m, S / 2.0f - 5, 1.8f), C(0xB9A27C, 0.9f));
    c.Fill(UiCanvas::Arc(m, S / 2.0f - 10, 2.5f, 200, 300), C(0xFFFFFF, 0.55f), 2);
    return c.ToTexture("UI/ui_disc");
}

std::shared_ptr<Texture> PaintCurtain() {
    constexpr int W = 512;
    constexpr int H = 256;
    UiCanvas c(W, H);
    // A constant distance far below zero counts as deep inside at every pixel, which paints the
    // whole canvas opaque with no soft border.
    c.Fill([](Vec2) { return -1000.0f; }, UiCanvas::Vertical(C(0xE3EBF0), C(0xD2DDE5), 0, H));
    // Long soft waves, as of a sea painted on cloth.
    for (int i = 0; i < 6; ++i) {
        // Middle rows of 28, 68, 108 and so on to 228. The phase shift of 1.7 per wave keeps
        // neighbours from running parallel.
        const float y0 = 28.0f + static_cast<float>(i) * 40;
        c.Fill(
            [=](Vec2 p) {
                // This measures straight up and down and not to the nearest point of the curve.
                // The slope stays below 6/46, about 0.13, so the stroke still looks evenly wide; a
                // much steeper wave would thin out on its flanks.
                return std::fabs(p.y - y0 - 6 * std::sin(p.x / 46.0f + static_cast<float>(i) * 1.7f)) - 1.2f;
            },
            C(0xB8C8D4, 0.55f), 1.5f);
    }
    c.Grain(0.025f, 0.05f, 11);
    return c.ToTexture("UI/ui_curtain");
}

// The half-dial: the upper half of the ring is the day sky, the lower half the night, around a paper
// face on which the HUD writes the day and the time. The HUD draws its dots on the ring at 0.855 of the
// radius.
std::shared_ptr<Texture> PaintDial() {
    constexpr int S = 256;
    UiCanvas c(S, S);
    const Vec2 m(S / 2.0f);
    // The dial's proportions follow from this radius of 125: the ring's colours reach out to 121
    // and the face with its border covers everything within 90.5, so decoration of the ring has to
    // fall between the two.
    const float r = S / 2.0f - 3;
    c.Fill(UiCanvas::Circle(m, r), C(0x8A7760));
    const Sdf band = UiCanvas::Circle(m, r - 4);
    // The half-plane is negative above the middle row, so the intersection keeps the upper half of
    // the band; the next fill flips the sign for the lower half.
    c.Fill(UiCanvas::Intersect(band, [=](Vec2 p) { return p.y - m.y; }),
           UiCanvas::Vertical(C(0xF6D48A), C(0xF9E7BC), 4, m.y));
    c.Fill(UiCanvas::Intersect(band, [=](Vec2 p) { return m.y - p.y; }),
           UiCanvas::Vertical(C(0x4A5899), C(0x2E3A72), m.y, S - 4));
    // A few stars in the night half and rays of light in the day half.
    const Vec2 stars[] = {{70, 170}, {96, 208}, {132, 222}, {170, 204}, {192, 168}, {118, 190}, {150, 182}};
    for (Vec2 s : stars) c.Fill(UiCanvas::Circle(s, 2.2f), C(0xFFF6D8, 0.85f));
    // Seven rays at 22.5 degree steps from 202.5 to 337.5. Leaving out 0 and 8 keeps them off the
    // horizon, where day meets night.
    for (int i = 1; i < 8; ++i) {
        const float a = Math::Pi + static_cast<float>(i) * Math::Pi / 8;
        const Vec2 d(std::cos(a), std::sin(a));
        c.Fill(UiCanvas::Capsule(m + d * (r * 0.74f), m + d * (r * 0.95f), 1.4f), C(0xFFFFFF, 0.35f));
    }
    // A thin bar over the seam of the two halves. The face is painted after it and hides its
    // middle part.
    c.Fill(UiCanvas::Box(m, Vec2(r - 4, 1.2f), 0), C(0x8A7760, 0.8f));
    c.Fill(UiCanvas::Circle(m, r * 0.70f + 3), C(0x8A7760, 0.9f));
    c.Fill(UiCanvas::Circle(m, r * 0.70f),
           UiCanvas::Vertical(C(0xFEFAF0), C(0xF2E7D0), m.y - r * 0.7f, m.y + r * 0.7f));
    c.Grain(0.02f, 0.08f, 5);
    return c.ToTexture("UI/ui_daynight_dial");
}

// Both states share the shadow, border and face sizes, so swapping one texture for the other does
// not move the button's outline. Only colours, rays and the size of the core differ.
std::shared_ptr<Texture> PaintFlash(bool ready) {
    constexpr int S = 128;
    UiCanvas c(S, S);
    const Vec2 m(S / 2.0f);
    c.Fill(UiCanvas::Circle(m + Vec2(0, 2), 58), C(0x3C2814, 0.25f), 4);
    c.Fill(UiCanvas::Circle(m, 57), ready ? C(0xB07A2E) : C(0x9C927F));
    c.Fill(UiCanvas::Circle(m, 53),
           UiCanvas::Vertical(ready ? C(0xFFF8E6) : C(0xEEEBE4), ready ? C(0xF8E2AE) : C(0xDCD6CA), 10, 118));
    if (ready) {
        // Twelve rays, 30 degrees apart. With their round ends they reach from 23.8 to 47.2
        // pixels, clear of the core of 21 and inside the face of 53.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * Math::Pi / 6;
            const Vec2 d(std::cos(a), std::sin(a));
            c.Fill(UiCanvas::Capsule(m + d * 27.0f, m + d * 44.0f, 3.2f), C(0xF2B441, 0.9f));
        }
    }
    c.Fill(UiCanvas::Circle(m, ready ? 21 : 18), ready ? C(0xF2CF7A) : C(0xCFC8BA));
    c.Fill(UiCanvas::Circle(m, ready ? 11 : 9), ready ? C(0xFFFFFF) : C(0xE4DFD3));
    return c.ToTexture(ready ? "UI/ui_flash_ready" : "UI/ui_flash_charging");
}

using IconPainter = std::function<void(UiCanvas&)>;

// The lower log comes first and the upper one second. Their outlined bodies overlap between rows
// 58 and 70, where the upper log has to win.
void Wood(UiCanvas& c) {
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 80 : 48;
        const float x0 = i == 0 ? 22 : 34;
        c.Outlined(UiCanvas::Capsule({x0, y}, {x0 + 62, y}, 17), C(0x9A6A3A), IconInk, IconOutline);
        c.Fill(UiCanvas::Capsule({x0 + 4, y - 7}, {x0 + 52, y - 7}, 2.5f), C(0xC08A52));
        c.Outlined(UiCanvas::Circle({x0 + 66, y}, 15), C(0xE5BD84), IconInk, 3);
        c.Fill(UiCanvas::Ring({x0 + 66, y}, 7, 2.2f), C(0xB07E48));
    }
}

void Stone(UiCanvas& c) {
    c.Outlined(UiCanvas::Polygon({{18, 96}, {30, 52}, {58, 30}, {92, 38}, {112, 70}, {104, 100}}), C(0x7C8992), IconInk,
               IconOutline);
    // The two facets share the corners (70, 62) and (88, 42), so light and shade meet along one
    // edge; move those points in both. They have no outline of their own, which leaves the stone's
    // ink unbroken.
    c.Fill(UiCanvas::Polygon({{34, 56}, {58, 36}, {88, 42}, {70, 62}}), C(0xAEBAC1));
    c.Fill(UiCanvas::Polygon({{70, 62}, {88, 42}, {106, 70}, {96, 92}}), C(0x8E9BA4));
    c.Outlined(UiCanvas::Polygon({{70, 110}, {78, 88}, {102, 84}, {116, 104}}), C(0x6F7B84), IconInk, 4);
}

void Food(UiCanvas& c) {
    // Joining the circles before outlining gives one line around the whole fruit. Outlined
    // separately, the second circle would draw its ink across the first.
    c.Outlined(UiCanvas::Union(UiCanvas::Circle({50, 74}, 32), UiCanvas::Circle({78, 74}, 32)), C(0x7FA84A), IconInk,
               IconOutline);
    c.Fill(UiCanvas::Circle({46, 64}, 10), C(0xB5D27A, 0.8f), 6);
    c.Outlined(UiCanvas::Capsule({64, 44}, {70, 22}, 3.5f), C(0x7A5230), IconInk, 3);
    c.Outlined(UiCanvas::Capsule({74, 32}, {96, 24}, 7), C(0x5F9A4E), IconInk, 3);
}

void Oil(UiCanvas& c) {
    // The triangle's base at row 66 runs from 38 to 90, and the circle there is about 37.5 to 90.5
    // wide, so the sides flow into the round part without a step.
    const Sdf drop = UiCanvas::Union(UiCanvas::Circle({64, 80}, 30), UiCanvas::Polygon({{64, 14}, {90, 66}, {38, 66}}));
    c.Outlined(drop, C(0xD08A24), IconInk, IconOutline);
    c.Fill(UiCanvas::Capsule({50, 72}, {54, 92}, 5), C(0xF7D08A, 0.85f), 2);
}

void Coin(UiCanvas& c) {
    c.Outlined(UiCanvas::Circle({64, 64}, 46), C(0xE8B84A), IconInk, IconOutline);
    c.Fill(UiCanvas::Ring({64, 64}, 36, 3), C(0xB8862A));
    c.Fill(UiCanvas::Arc({64, 64}, 40, 4, 200, 290), C(0xFFF0C0, 0.8f), 2);
    c.Outlined(UiCanvas::Box({64, 64}, {11, 11}, 1.5f), C(0xF7E3A6), C(0x9A6E20), 3);
}

// Walls, then roof, then door and window: the roof's base at row 62 covers the walls' top at row
// 58.
void House(UiCanvas& c) {
    c.Outlined(UiCanvas::Box({64, 84}, {34, 26}, 3), C(0xF3E6CC), IconInk, IconOutline);
    c.Outlined(UiCanvas::Polygon({{18, 62}, {64, 22}, {110, 62}}), C(0xC0533F), IconInk, IconOutline);
    c.Outlined(UiCanvas::Box({64, 94}, {9, 16}, 3), C(0x9A6A3A), IconInk, 3);
    c.Outlined(UiCanvas::Box({88, 80}, {7, 7}, 1), C(0x9DC3F0), IconInk, 2.5f);
}

// Starts from a disc and wraps it in one more union per tooth, then cuts the hole.
void Settings(UiCanvas& c) {
    Sdf gear = UiCanvas::Circle({64, 64}, 34);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        const float rad = a * Math::Deg2Rad;
        // The tooth is turned by its own angle, so its longer side points outward. It spans 29 to
        // 47 pixels from the centre and so overlaps the disc of radius 34 by 5, which leaves no
        // gap at its root.
        gear = UiCanvas::Union(
            gear, UiCanvas::Box(Vec2(64, 64) + 38.0f * Vec2(std::cos(rad), std::sin(rad)), {9, 7}, 2.5f, a));
    }
    // Cutting before outlining gives the hole an ink edge too. That edge grows inward by 5 and
    // leaves a clear opening of radius 9.
    gear = UiCanvas::Subtract(gear, UiCanvas::Circle({64, 64}, 14));
    c.Outlined(gear, C(0x8E9BA4), IconInk, IconOutline);
    c.Fill(UiCanvas::Ring({64, 64}, 24, 3), C(0xB5C0C6));
}

void Help(UiCanvas& c) {
    c.Outlined(UiCanvas::Circle({64, 64}, 50), C(0xFAF3E3), C(0x8A7760), 4);
    // The hook sweeps 230 degrees, from 170 on the left over the top to 400, which is 40 degrees
    // past a full turn. The stem's radius of 5.5 is half the hook's width of 11, so the strokes
    // join at equal thickness.
    const Sdf mark =
        UiCanvas::Union(UiCanvas::Arc({64, 50}, 17, 11, 170, 400), UiCanvas::Capsule({70, 64}, {64, 74}, 5.5f));
    c.Fill(mark, C(0xB85A45));
    c.Fill(UiCanvas::Circle({64, 94}, 7.5f), C(0xB85A45));
}

// The pages mirror each other about column 64, and the text lines drop one pixel toward the spine
// to follow the slope of the page tops.
void Codex(UiCanvas& c) {
    c.Outlined(UiCanvas::Box({64, 66}, {42, 36}, 6), C(0x5E8FC4), IconInk, IconOutline);
    c.Fill(UiCanvas::Polygon({{26, 36}, {62, 42}, {62, 98}, {26, 92}}), C(0xFAF3E3));
    c.Fill(UiCanvas::Polygon({{66, 42}, {102, 36}, {102, 92}, {66, 98}}), C(0xF0E6D0));
    c.Fill(UiCanvas::Box({64, 70}, {2, 30}, 1), IconInk);
    for (int i = 0; i < 3; ++i) {
        const float y = 56.0f + static_cast<float>(i) * 12;
        c.Fill(UiCanvas::Capsule({34, y}, {54, y + 1}, 1.6f), C(0xB9A27C));
        c.Fill(UiCanvas::Capsule({74, y + 1}, {94, y}, 1.6f), C(0xB9A27C));
    }
}

void Research(UiCanvas& c) {
    const Sdf flask = UiCanvas::Union(UiCanvas::Box({64, 30}, {11, 16}, 2),
                                      UiCanvas::Polygon({{53, 40}, {75, 40}, {106, 104}, {22, 104}}));
    c.Outlined(UiCanvas::Intersect(flask, [](Vec2 p) { return p.y - 110; }), C(0xEAF3F6), IconInk, IconOutline);
    // The liquid is the flask's own lower polygon cut off above row 72. Its points repeat those of
    // the flask, so a change to one has to be made in the other.
    c.Fill(UiCanvas::Intersect(UiCanvas::Polygon({{53, 40}, {75, 40}, {106, 104}, {22, 104}}),
                               [](Vec2 p) { return 72 - p.y; }),
           C(0x5F9A4E));
    c.Fill(UiCanvas::Circle({54, 86}, 5), C(0xB5D27A));
    c.Fill(UiCanvas::Circle({74, 92}, 3.5f), C(0xB5D27A));
    c.Outlined(UiCanvas::Box({64, 16}, {15, 4}, 2), C(0x8A7760), IconInk, 3);
}

void Tech(UiCanvas& c) {
    c.Outlined(UiCanvas::Union(UiCanvas::Circle({64, 54}, 30), UiCanvas::Box({64, 80}, {14, 10}, 3)), C(0xF6DA7A),
               IconInk, IconOutline);
    c.Outlined(UiCanvas::Box({64, 98}, {14, 9}, 3), C(0x8E9BA4), IconInk, 4);
    c.Fill(UiCanvas::Capsule({56, 62}, {64, 50}, 2.4f), C(0xD08A24));
    c.Fill(UiCanvas::Capsule({64, 50}, {72, 62}, 2.4f), C(0xD08A24));
    c.Fill(UiCanvas::Circle({52, 44}, 7), C(0xFFFFFF, 0.7f), 4);
    // The angles leave out 270, straight up. Rays start 37 pixels from the centre with their round
    // ends, 2 beyond the bulb's ink at 35.
    for (float a : {200.0f, 240.0f, 300.0f, 340.0f}) {
        const Vec2 d(std::cos(a * Math::Deg2Rad), std::sin(a * Math::Deg2Rad));
        c.Fill(UiCanvas::Capsule(Vec2(64, 54) + d * 40.0f, Vec2(64, 54) + d * 52.0f, 3), C(0xD08A24));
    }
}

// The shoulders are the top of a large circle cut flat at row 112. Their ink starts at row 69 and
// the head's ends at row 73, so the two figures touch.
void Resident(UiCanvas& c) {
    const Sdf body = UiCanvas::Intersect(UiCanvas::Circle({64, 118}, 44), [](Vec2 p) { return p.y - 112; });
    c.Outlined(body, C(0x5E8FC4), IconInk, IconOutline);
    c.Outlined(UiCanvas::Circle({64, 46}, 22), C(0xF2D2AE), IconInk, IconOutline);
    // The hair reuses the head's circle, cut at row 36, so it follows the skull exactly and stays
    // within its ink.
    c.Fill(UiCanvas::Intersect(UiCanvas::Circle({64, 46}, 22), [](Vec2 p) { return p.y - 36; }), C(0x6E5A45));
}

// Painted from hull to mast to sails to pennant: the mast's foot at row 88 stands over the hull,
// whose deck is at row 84.
void Sail(UiCanvas& c) {
    c.Outlined(UiCanvas::Polygon({{14, 84}, {114, 84}, {98, 108}, {30, 108}}), C(0x9A6A3A), IconInk, IconOutline);
    c.Outlined(UiCanvas::Box({64, 52}, {3, 36}, 1), C(0x7A5230), IconInk, 3);
    c.Outlined(UiCanvas::Polygon({{70, 20}, {108, 74}, {70, 74}}), C(0xFAF3E3), IconInk, 4);
    c.Outlined(UiCanvas::Polygon({{58, 30}, {58, 74}, {26, 74}}), C(0xE9D9B8), IconInk, 4);
    c.Fill(UiCanvas::Polygon({{67, 14}, {86, 20}, {67, 26}}), C(0xC8402F));
}

// Each arrow joins shaft and head before it is outlined. The left arrow is the right one turned
// half round about (64, 65), so (22, 46) becomes (106, 84).
void Trade(UiCanvas& c) {
    const Sdf right =
        UiCanvas::Union(UiCanvas::Capsule({22, 46}, {84, 46}, 7), UiCanvas::Polygon({{80, 26}, {108, 46}, {80, 66}}));
    const Sdf left =
        UiCanvas::Union(UiCanvas::Capsule({44, 84}, {106, 84}, 7), UiCanvas::Polygon({{48, 64}, {20, 84}, {48, 104}}));
    c.Outlined(right, C(0x5F9A4E), IconInk, IconOutline);
    c.Outlined(left, C(0xD08A24), IconInk, IconOutline);
}

void Cart(UiCanvas& c) {
    c.Outlined(UiCanvas::Capsule({6, 38}, {24, 44}, 4), C(0x7A5230), IconInk, 3);
    c.Outlined(UiCanvas::Polygon({{22, 40}, {112, 40}, {102, 84}, {32, 84}}), C(0xB07E48), IconInk, IconOutline);
    c.Fill(UiCanvas::Capsule({34, 54}, {98, 54}, 2), C(0x7A5230));
    c.Fill(UiCanvas::Capsule({38, 68}, {96, 68}, 2), C(0x7A5230));
    // Wheels come last because their tops at row 83, plus ink, reach over the cart's bottom edge
    // at row 84.
    for (float x : {44.0f, 90.0f}) {
        c.Outlined(UiCanvas::Circle({x, 96}, 13), C(0x8E9BA4), IconInk, 4);
        c.Fill(UiCanvas::Circle({x, 96}, 4), IconInk);
    }
}

void Wish(UiCanvas& c) {
    std::vector<Vec2> star;
    // Ten corners, 36 degrees apart from straight up, alternate between tip and notch. The centre
    // sits at row 68 because the star reaches 52 up but only about 42 down, which places it
    // between rows 16 and 110.
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + static_cast<float>(i) * 36) * Math::Deg2Rad;
        const float r = i % 2 == 0 ? 52.0f : 22.0f;
        star.push_back(Vec2(64, 68) + r * Vec2(std::cos(a), std::sin(a)));
    }
    c.Outlined(UiCanvas::Polygon(star), C(0xF2C14E), IconInk, IconOutline);
    c.Fill(UiCanvas::Circle({56, 58}, 8), C(0xFFF3C4, 0.8f), 5);
}

// An entry here is enough for a new icon: Makers appends the list, and Names and Register follow
// Makers. The keys are views, so they need text that lives as long as the program, as literals do.
const std::vector<std::pair<std::string_view, IconPainter>>& Icons() {
    static const std::vector<std::pair<std::string_view, IconPainter>> icons = {
        {"icon_wood", Wood},   {"icon_stone", Stone},       {"icon_food", Food},         {"icon_oil", Oil},
        {"icon_coin", Coin},   {"icon_house", House},       {"icon_settings", Settings}, {"icon_help", Help},
        {"icon_codex", Codex}, {"icon_research", Research}, {"icon_tech", Tech},         {"icon_resident", Resident},
        {"icon_sail", Sail},   {"icon_trade", Trade},       {"icon_cart", Cart},         {"icon_wish", Wish}};
    return icons;
}

using Maker = std::function<std::shared_ptr<Texture>()>;

// Built once on first use, which the language makes thread-safe, so the worker and the main thread
// may both ask for it. The order is fixed from then on, and textures painted ahead are matched to
// it by index. A key gives the resource path while the painter names the texture, so the two
// spellings have to agree.
const std::vector<std::pair<std::string_view, Maker>>& Makers() {
    static const std::vector<std::pair<std::string_view, Maker>> makers = [] {
        std::vector<std::pair<std::string_view, Maker>> m = {
            {"ui_panel", [] { return PaintPaper("ui_panel", 160, 160, Sheet(6, 38)); }},
            {"ui_panel_soft",
             [] {
                 PaperLook look = Sheet(5, 36);
                 look.top = C(0xFBF6EA);
                 look.bottom = C(0xF1E7D2);
                 look.rim = C(0xC4B08E, 0.7f);
                 return PaintPaper("ui_panel_soft", 128, 128, look);
             }},
            {"ui_panel_tall", [] { return PaintPaper("ui_panel_tall", 160, 160, Sheet(6, 38)); }},
            {"ui_card",
             [] {
                 // Radius and inset together take 60 pixels of each corner, the most of the sheets
                 // here, and therefore the texture is larger as well.
                 PaperLook look = Sheet(8, 52);
                 look.top = C(0xFEFBF3);
                 look.bottom = C(0xF4EAD6);
                 look.rim = C(0xA88E68, 0.9f);
                 look.innerLine = true;
                 return PaintPaper("ui_card", 256, 256, look);
             }},
            {"ui_pill",
             [] {
                 PaperLook look = Sheet(3, 22);
                 look.top = C(0xFAF3E3);
                 look.bottom = C(0xEFE4CC);
                 return PaintPaper("ui_pill", 128, 64, look);
             }},
            {"ui_button_normal",
             [] {
                 PaperLook look{C(0xFFFCF4), C(0xF0E4CB), C(0x9C8766), C(0xC9B48E), 5, 4, 34, 0.008f, false};
                 return PaintPaper("ui_button_normal", 192, 96, look);
             }},
            {"ui_button_gold",
             [] {
                 PaperLook look{C(0xFCE6A6), C(0xE7AE4E), C(0xA0661F), C(0xB77A2C), 6, 4, 34, 0.006f, false};
                 return PaintPaper("ui_button_gold", 192, 96, look);
             }},
            {"ui_bar_track", [] { return PaintBar("ui_bar_track", false); }},
            {"ui_bar_fill", [] { return PaintBar("ui_bar_fill", true); }},
            {"ui_disc", PaintDisc},
            {"ui_curtain", PaintCurtain},
            {"ui_daynight_dial", PaintDial},
            {"ui_flash_ready", [] { return PaintFlash(true); }},
            {"ui_flash_charging", [] { return PaintFlash(false); }},
        };
        for (const auto& [name, paint] : Icons()) {
            // The name and painter are copied into the maker under new captures, because a lambda
            // cannot portably capture structured bindings directly before C++20. Each maker paints
            // on a fresh canvas, so it can run again later.
            m.emplace_back(name, [name = name, paint = paint] {
                UiCanvas c(IconSize, IconSize);
                paint(c);
                return c.ToTexture("UI/" + std::string(name));
            });
        }
        return m;
    }();
    return makers;
}

/// The art painted ahead, one texture for each maker in order, until Register takes it.
std::future<std::vector<std::shared_ptr<Texture>>>& Ahead() {
    static std::future<std::vector<std::shared_ptr<Texture>>> ahead;
    return ahead;
}

}  // namespace

// The flag is set before the attempt and never cleared, so a failed start is not retried. An
// exception from a painter on the worker does not end up in the catch below; the future keeps it
// and Register's get() throws it.
void UiArt::PaintAhead() {
    static bool started = false;
    if (started) return;
    started = true;
    try {
        // The painters read only their own constants, so they may run beside the main thread; the
        // textures reach the resources from the main thread, in Register.
        Ahead() = std::async(std::launch::async, [] {
            std::vector<std::shared_ptr<Texture>> painted;
            // One entry per maker, in table order and with none skipped, because Register looks
            // them up by index.
            for (const auto& [name, make] : Makers()) painted.push_back(make());
            return painted;
        });
    } catch (const std::system_error&) {
        // Without a thread to spare, Register paints the art itself.
    }
}

void UiArt::Register() {
    std::vector<std::shared_ptr<Texture>> painted;
    // get() waits for the worker and leaves the future invalid, so later calls skip this and start
    // with an empty list.
    if (Ahead().valid()) painted = Ahead().get();
    const auto& makers = Makers();
    for (std::size_t i = 0; i < makers.size(); ++i) {
        const std::string path = "UI/" + std::string(makers[i].first);
        // A path already taken keeps its texture, and one painted ahead for it is dropped with the
        // local list.
        if (Resources::Has<Texture>(path)) continue;
        // The list is either complete or empty. When it is empty the maker runs here, on the
        // calling thread.
        std::shared_ptr<Texture> art = i < painted.size() ? std::move(painted[i]) : makers[i].second();
        // Once uploaded the art lives in the driver; a new GL context has it painted again, as it was.
        art->PaintAgainWith([make = makers[i].second] { return make()->Pixels(); });
        Resources::Add<Texture>(path, std::move(art));
    }
}

// Built once from the maker table, in the same order. The views point at the table's keys, and the
// list does not depend on what has been registered.
const std::vector<std::string_view>& UiArt::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : Makers()) out.push_back(entry.first);
        return out;
    }();
    return names;
}
