#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gui/gui_style.h"

#include <memory>
#include <string>

class RenderTestMood;
class RenderTestPicker;
class Texture;

/// The test scene's panel, drawn with the GUI: every control and text feature beside the island. It lies on
/// the right of a landscape screen and along the bottom of a portrait one.
class RenderTestBoard : public Component {
public:
    std::string title;
    std::string caption;
    /// Times its button was clicked or tapped, shown beside it, so scripts can check that input arrives.
    int clicks = 0;
    Handle<RenderTestMood> mood;
    Handle<RenderTestPicker> picker;
    /// What the second camera draws, shown in a frame on the panel.
    std::shared_ptr<Texture> preview;
    /// The share of a portrait screen's height the panel takes, from the bottom.
    static constexpr float PortraitShare = 0.5f;

    /// The panel's rectangle in GUI units for a screen of that size.
    static Rect PanelRect(float screenWidth, float screenHeight);
    /// The name field's text.
    const std::string& NameText() const { return name; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnGui() override;
    void DrawSettings();
    void DrawControls();
    void DrawPreviewAndTransforms();
    void DrawTexts();
    void DrawScrollList();
    void DrawTextField();
    void DrawCandidates();

    GuiStyle panel, heading, label, button, toggle, badge, rich, paragraph, field, candidates, frame;
    std::shared_ptr<Texture> paper, buttonNormal, buttonHover, buttonActive, toggleOn, white, frameTexture;
    std::string name = "守灯人";
    Vec2 scroll{0};
    /// The pretend input method of the scene is composing: its candidate box shows at the caret until text
    /// is committed.
    bool composing = false;
};
