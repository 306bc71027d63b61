#pragma once

#include "engine/gui/gui.h"

#include <gtest/gtest.h>

/// Starts each GUI test from a clean GUI on an 800 x 600 screen, with the fonts loaded once.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool loaded = [] {
            std::string error;
            bool ok = Gui::LoadFonts(U"中文字体，。「」", error);
            if (!ok) ADD_FAILURE() << error;
            return ok;
        }();
        ASSERT_TRUE(loaded);
        Gui::Reset();
        Gui::SetScreen(800, 600, 1);
    }
    void TearDown() override { Gui::Reset(); }
};
