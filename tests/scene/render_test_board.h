#pragma once

#include "engine/core/component.h"

#include <string>

/// The frame around the test scene and its captions, drawn with the GUI.
class RenderTestBoard : public Component {
public:
    std::string title;
    std::string caption;
    /// Times its button was clicked or tapped, shown beside it, so scripts can check that input arrives.
    int clicks = 0;

private:
    void OnGui() override;
};
