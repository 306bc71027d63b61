#pragma once

#include "engine/gui/font_set.h"
#include "engine/gui/glyph_cache.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_batch.h"
#include "engine/gui/text_editor.h"
#include "engine/gui/text_layout.h"
#include "engine/gui/text_layout_cache.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GuiLayoutCache;

/// The GUI's state between and within passes. Only the GUI's own sources see it.
struct GuiContext {
    struct Group {
        Vec2 offset{0};
        std::optional<Rect> clip;  // In framebuffer pixels.
    };
    struct ScrollFrame {
        Rect position;
        Rect content;
        Vec2 scroll{0};
        int barId = 0;
    };

    FontSet fonts;
    GlyphCache glyphs;
    TextLayoutCache laidTexts;
    bool fontsLoaded = false;
    GuiSkin skin;
    bool skinMade = false;

    int framebufferWidth = 1280;
    int framebufferHeight = 720;
    float pixelsPerUnit = 1;

    std::vector<GuiEvent> queue;
    GuiBatch batch;
    std::vector<GuiTextRecord> texts;
    int paintOrder = 0;

    GuiPass pass = GuiPass::None;
    GuiEvent event;
    Vec2 pointer{0};  // GUI units before any matrix.
    bool pointerKnown = false;
    bool pointerHeld = false;
    bool pointerTouch = false;

    std::vector<Group> groups{Group{}};
    std::vector<ScrollFrame> scrolls;

    const void* currentKey = nullptr;
    int currentDepth = 0;
    int controlCounter = 0;
    std::unordered_map<const void*, int> depths;

    int activeControl = 0;
    int hotControl = 0;
    int hotNext = 0;
    // Where the hot control lay, so that a pointer that has left it frees the others at once.
    Rect hotPixels;
    Rect hotPixelsNext;
    int keyboardControl = 0;
    std::string nextName;
    std::unordered_map<int, std::string> names;  // Of this frame's named controls.
    std::string focusRequest;

    TextEditor editor;
    int editorId = 0;
    std::string editorReturned;  // What the field returned last, to notice the caller changing it.
    bool wantsTextNext = false;
    bool wantsText = false;
    Rect caretPixels;
    Rect caretPixelsNext;

    GuiLayoutCache* layout = nullptr;

    static GuiContext& Get();

    /// Framebuffer pixels per GUI unit of the caller's coordinates (through `matrix`).
    float UnitScale() const;
    Mat4 Transform() const;
    // The last transform with what it was made from: every quad asks for it, and it seldom changes.
    mutable Mat4 transform{1};
    mutable Mat4 transformMatrix{1};
    mutable Vec2 transformOffset{0};
    mutable float transformPixelsPerUnit = 0;
    mutable bool transformKnown = false;
    const std::optional<Rect>& Clip() const { return groups.back().clip; }
    Rect PixelBounds(const Rect& local) const;
    void PushClip(const Rect& local, Vec2 newOffset);
    /// The glyph in the atlas; null (after one warning) when the atlas cannot hold it this frame.
    GlyphCache::Glyph const* GlyphFor(const LaidText::Glyph& g);
    /// Scales the v coordinates of the glyph quads already painted this frame, after the atlas grew.
    void RescaleGlyphQuads(float factor);
    bool warnedAtlasFull = false;
};
