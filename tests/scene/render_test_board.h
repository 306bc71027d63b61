#pragma once

#include "engine/core/component.h"

#include <string>

/// The frame around the test scene and its captions, drawn with the GUI.
class RenderTestBoard : public Component {
public:
    std::string title;
    std::string caption;

private:
    void OnGui() override;
};
